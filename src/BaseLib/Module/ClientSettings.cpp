/*
 * Reads the client's settings from a JSON file and key=value overrides, checks them and hands them
 * to the parts that use them. Load picks the built-in values or Parse, then applies the overrides
 * on top. Both sources look a key up in the same tables to learn its type and store it through the
 * same setters, so range and list checks are shared. The result is then passed on in two steps:
 * ApplyTo fills the start-up object, ApplyServices configures downloads, HTTP and the archive
 * password.
 */
#include "BaseLib/Module/ClientSettings.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "BaseLib/Download/DownloadMgr.h"
#include "BaseLib/Module/SetUpConfig.h"
#include "BaseLib/Net/HttpRequestHelper.h"
#include "BaseLib/Utils/Logger.h"
#include "engine/Net/HttpClient.h"
#include "engine/Net/Utf8.h"
#include "engine/Platform/Paths.h"

namespace BaseLib {

namespace {

// These tables decide how a value is read. A new bool, text or list key needs its table entry and
// also a branch in the matching setter; a new number key needs only its row in kNumberKeys.
constexpr std::array<std::string_view, 3> kBoolKeys = {"openDebug", "showFPS", "useRemoteAssetBundle"};
constexpr std::array<std::string_view, 6> kStringKeys = {"gameAssetRemoteUrl", "appStoreUpdateUrl", "version",
                                                         "serverUrl",          "signingKey",        "archivePassword"};

constexpr std::array<std::string_view, 1> kListKeys = {"h5Accounts"};

// Both limits are inclusive. They are 64-bit so that an oversized input is compared before it is
// narrowed to the field's type.
struct NumberKey {
    std::string_view key;
    int32_t ClientSettings::*field;
    int64_t min, max;
};
constexpr std::array<NumberKey, 4> kNumberKeys = {{
    {"versionFileTimeOut", &ClientSettings::versionFileTimeOut, 1, 3600},
    {"downloadTimeOut", &ClientSettings::downloadTimeOut, 1, 86400},
    {"downloadLowSpeedLimit", &ClientSettings::downloadLowSpeedLimit, 0, 1000000000},
    {"downloadLowSpeedTime", &ClientSettings::downloadLowSpeedTime, 1, 3600},
}};

const NumberKey* FindNumberKey(std::string_view key) {
    for (const NumberKey& k : kNumberKeys)
        if (k.key == key) return &k;
    return nullptr;
}

// Decimal digits only, at most 10 of them.
std::optional<int64_t> ReadNumber(std::string_view text) {
    // Ten digits give at most 9999999999, which fits 64 bits, so the sum below cannot overflow.
    // Signs and spaces are refused, while "0012" reads as 12.
    if (text.empty() || text.size() > 10) return std::nullopt;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

template <size_t N>
bool In(const std::array<std::string_view, N>& keys, std::string_view key) {
    for (std::string_view k : keys)
        if (k == key) return true;
    return false;
}

// A key as it may appear in the log.
std::string Shown(std::string_view key) { return engine::Utf8::Printable(key, 64); }

// Exact matches only: "TRUE" or "yes" gives nullopt, which the override reports as an error.
std::optional<bool> ReadBool(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

}  // namespace

std::string ClientSettings::DefaultPath() { return engine::Paths::ContentRoot() + "/" + kFileName; }

bool ClientSettings::IsKnownKey(std::string_view key) {
    return In(kBoolKeys, key) || In(kStringKeys, key) || In(kListKeys, key) || FindNumberKey(key) != nullptr;
}

bool ClientSettings::IsSecretKey(std::string_view key) { return key == "signingKey" || key == "archivePassword"; }

std::optional<ClientSettings> ClientSettings::Load(const std::string& path, bool mustExist,
                                                   const std::vector<std::string>& overrides) {
    std::optional<ClientSettings> settings;
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined does not throw; it is treated
    // as a missing file.
    if (!std::filesystem::exists(path, ec)) {
        if (mustExist) {
            Logger::LogError("ClientSettings => the settings file " + path + " does not exist");
            return std::nullopt;
        }
        Logger::LogWarning("ClientSettings => no settings file at " + path + "; the built-in settings are used");
        settings.emplace();
    } else {
        const auto size = std::filesystem::file_size(path, ec);
        if (ec || size > kMaxFileBytes) {
            Logger::LogError("ClientSettings => the settings file " + path + " cannot be read or is too large");
            return std::nullopt;
        }
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // An empty file leaves this stream good and reaches Parse as an empty text, which is
        // refused there as not being a JSON object.
        if (!in) {
            Logger::LogError("ClientSettings => the settings file " + path + " cannot be read");
            return std::nullopt;
        }
        settings = Parse(text.str(), path);
        if (!settings) return std::nullopt;
    }
    // Overrides come after the file and in their given order, so they win over it and a later one
    // wins over an earlier one. One bad override discards the whole result.
    for (const std::string& o : overrides)
        if (!settings->ApplyOverride(o)) return std::nullopt;
    return settings;
}

std::optional<ClientSettings> ClientSettings::Parse(std::string_view json, const std::string& origin) {
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, which
    // the next line tests.
    nlohmann::json doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Logger::LogError("ClientSettings => " + origin + " is not a JSON object");
        return std::nullopt;
    }
    ClientSettings s;
    // A bad value only clears this flag and the loop goes on, so one run logs the faults of
    // several keys; the settings are still refused at the end.
    bool ok = true;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        if (!IsKnownKey(key)) {
            Logger::LogWarning("ClientSettings => " + origin + ": unknown key \"" + Shown(key) + "\" is ignored");
            continue;
        }
        // A null counts as not given: the field keeps its built-in value.
        if (v.is_null()) continue;
        if (FindNumberKey(key)) {
            // 30 passes, but 30.0 is a floating-point value in JSON and is refused. An unsigned
            // number too large for int64_t turns negative below, and SetNumber refuses it because
            // no minimum is under 0.
            if (!v.is_number_integer()) {
                Logger::LogError("ClientSettings => " + origin + ": \"" + key + "\" must be a whole number");
                ok = false;
                continue;
            }
            if (!s.SetNumber(key, v.get<int64_t>(), origin)) ok = false;
        } else if (In(kListKeys, key)) {
            std::vector<std::string> values;
            bool texts = v.is_array();
            // Once one entry is not a text, the flag stays false and nothing more is collected:
            // ["a", 5, "b"] is refused as a whole. A value that is not an array starts out false.
            for (const nlohmann::json& e : v)
                if (texts && e.is_string()) values.push_back(e.get<std::string>());
                else texts = false;
            if (!texts) {
                Logger::LogError("ClientSettings => " + origin + ": \"" + key + "\" must be a list of texts");
                ok = false;
                continue;
            }
            if (!s.SetList(key, std::move(values), origin)) ok = false;
        } else if (In(kBoolKeys, key)) {
            if (!v.is_boolean()) {
                Logger::LogError("ClientSettings => " + origin + ": \"" + key + "\" must be true or false");
                ok = false;
                continue;
            }
            s.SetBool(key, v.get<bool>());
        } else {
            // Only text keys get here: unknown keys were skipped above and the other three kinds
            // have their own branches.
            if (!v.is_string()) {
                Logger::LogError("ClientSettings => " + origin + ": \"" + key + "\" must be a text");
                ok = false;
                continue;
            }
            s.SetString(key, v.get<std::string>());
        }
    }
    if (!ok) return std::nullopt;
    return s;
}

bool ClientSettings::ApplyOverride(std::string_view keyValue) {
    // The split is at the first "=", so a value may contain more of them: "serverUrl=a?b=c" gives
    // the value "a?b=c".
    const size_t eq = keyValue.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        Logger::LogError("ClientSettings => an override must be key=value");
        return false;
    }
    const std::string_view key = keyValue.substr(0, eq), value = keyValue.substr(eq + 1);
    // Stricter than the file, where an unknown key is only a warning: here it makes Load fail.
    if (!IsKnownKey(key)) {
        Logger::LogError("ClientSettings => unknown override key \"" + Shown(key) + "\"");
        return false;
    }
    if (FindNumberKey(key)) {
        std::optional<int64_t> n = ReadNumber(value);
        if (!n) {
            Logger::LogError("ClientSettings => the override of \"" + std::string(key) + "\" must be a whole number");
            return false;
        }
        return SetNumber(key, *n, "the override");
    }
    if (In(kListKeys, key)) {
        std::vector<std::string> values;
        // For "a,b", from goes 0, 2, 4 and yields "a" and "b". For "a," it reaches 2, equal to the
        // size, and yields a last empty entry, which SetList refuses. An empty value skips the
        // loop and sets an empty list.
        for (size_t from = 0; !value.empty() && from <= value.size();) {
            const size_t comma = std::min(value.find(',', from), value.size());
            values.emplace_back(value.substr(from, comma - from));
            from = comma + 1;
        }
        return SetList(key, std::move(values), "the override");
    }
    if (In(kBoolKeys, key)) {
        std::optional<bool> b = ReadBool(value);
        if (!b) {
            Logger::LogError("ClientSettings => the override of \"" + std::string(key) + "\" must be true or false");
            return false;
        }
        return SetBool(key, *b);
    }
    return SetString(key, std::string(value));
}

bool ClientSettings::SetBool(std::string_view key, bool value) {
    if (key == "openDebug") openDebug = value;
    else if (key == "showFPS") showFPS = value;
    else if (key == "useRemoteAssetBundle") useRemoteAssetBundle = value;
    else return false;
    return true;
}

bool ClientSettings::SetList(std::string_view key, std::vector<std::string> values, const std::string& origin) {
    if (key != "h5Accounts") return false;
    // Every entry is checked before the assignment, so a refused list leaves the previous one
    // unchanged.
    for (const std::string& v : values)
        // A remembered account is stored as account "|" expiry: one holding "|" could never be read back.
        if (v.empty() || v.find('|') != std::string::npos) {
            Logger::LogError(fmt::format("ClientSettings => {}: every entry of \"{}\" must be a non-empty text without \"|\"", origin, key));
            return false;
        }
    h5Accounts = std::move(values);
    return true;
}

bool ClientSettings::SetNumber(std::string_view key, int64_t value, const std::string& origin) {
    const NumberKey* k = FindNumberKey(key);
    if (!k) return false;
    if (value < k->min || value > k->max) {
        Logger::LogError(fmt::format("ClientSettings => {}: \"{}\" must be from {} to {}", origin, key, k->min, k->max));
        return false;
    }
    // The cast loses nothing, since the largest limit in the table, 1000000000, fits int32_t.
    this->*(k->field) = static_cast<int32_t>(value);
    return true;
}

bool ClientSettings::SetString(std::string_view key, std::string value) {
    if (key == "gameAssetRemoteUrl") gameAssetRemoteUrl = std::move(value);
    else if (key == "appStoreUpdateUrl") appStoreUpdateUrl = std::move(value);
    else if (key == "version") version = std::move(value);
    else if (key == "serverUrl") serverUrl = std::move(value);
    else if (key == "signingKey") signingKey = std::move(value);
    else if (key == "archivePassword") archivePassword = std::move(value);
    else return false;
    return true;
}

// Takes only the settings the start-up object has fields for; time-outs, server address, signing
// key and archive password go through ApplyServices.
void ClientSettings::ApplyTo(SetUpConfig& config) const {
    config.openDebug = openDebug;
    config.showFPS = showFPS;
    config.useRemoteAssetBundle = useRemoteAssetBundle;
    config.gameAssetRemoteUrl = gameAssetRemoteUrl;
    config.appStoreUpdateUrl = appStoreUpdateUrl;
    config.version = version;
}

// A refused value does not stop the rest: what was accepted stays applied, and false reports that
// at least one was refused.
bool ClientSettings::ApplyServices() const {
    bool ok = true;
    DownloadMgr::SetVersionFileTimeOut(versionFileTimeOut);
    // The current settings are read first and three fields replaced, so the client's other HTTP
    // settings are kept.
    engine::HttpClient::Settings http = engine::HttpClient::Instance().GetSettings();
    http.downloadTimeout = std::chrono::seconds(downloadTimeOut);
    http.lowSpeedLimit = static_cast<uint64_t>(downloadLowSpeedLimit);
    http.lowSpeedTime = std::chrono::seconds(downloadLowSpeedTime);
    engine::HttpClient::Instance().SetSettings(http);
    // An address that was not given is not passed on, which leaves the helper's own default in
    // place and is no failure. The signing key and archive password work the same way.
    if (serverUrl && !HttpRequestHelper::SetDefaultServerUrl(*serverUrl)) {
        Logger::LogError("ClientSettings => the server address is refused");
        ok = false;
    }
    if (signingKey && !HttpRequestHelper::SetSigningKey(*signingKey)) {
        Logger::LogError("ClientSettings => the signing key is refused");
        ok = false;
    }
    if (archivePassword) {
        if (archivePassword->empty()) {
            Logger::LogError("ClientSettings => the archive password is refused: it is empty");
            ok = false;
        } else {
            AssetBundleConst::SetArchivePassword(*archivePassword);
        }
    }
    return ok;
}

}  // namespace BaseLib
