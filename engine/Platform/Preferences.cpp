#include "engine/Platform/Preferences.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <sstream>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/Log.h"
#include "engine/Platform/Paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using Value = std::variant<int32_t, float, std::string>;

struct Store {
    std::mutex mu;
    bool loaded = false;
    std::string path;
    std::map<std::string, Value, std::less<>> values;
};

Store& S() {
    static Store s;
    return s;
}

// Messages gathered under the lock and written to the log once it is released (a log listener may
// use the preferences). Declare before the lock guard.
struct PendingLog {
    std::vector<std::pair<LogType, std::string>> lines;
    void Add(LogType t, std::string s) { lines.emplace_back(t, std::move(s)); }
    ~PendingLog() {
        for (auto& [t, s] : lines) Log::Write(t, s);
    }
};

std::string PathNow() { return Paths::DataRoot() + "/" + Preferences::kFileName; }

void KeepBadCopy(const std::string& path, PendingLog& log) {
    std::error_code ec;
    std::string bad = path + Preferences::kBadCopySuffix;
    fs::copy_file(path, bad, fs::copy_options::overwrite_existing, ec);
    if (ec)
        log.Add(LogType::Error, fmt::format("Preferences: cannot keep a copy of '{}' as '{}': {}", path, bad, ec.message()));
}

void Load(Store& s, PendingLog& log) {
    s.loaded = true;
    s.path = PathNow();
    s.values.clear();
    std::error_code ec;
    if (!fs::exists(s.path, ec)) return;

    std::ifstream in(s.path, std::ios::binary);
    std::stringstream buf;
    if (in) buf << in.rdbuf();
    if (!in || in.bad()) {
        log.Add(LogType::Error, fmt::format("Preferences: cannot read '{}'; starting with no preferences", s.path));
        KeepBadCopy(s.path, log);
        return;
    }
    nlohmann::json doc = nlohmann::json::parse(buf.str(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        log.Add(LogType::Error, fmt::format("Preferences: '{}' is not a JSON object; starting with no preferences "
                                            "(the file is kept as '{}{}')",
                                            s.path, s.path, Preferences::kBadCopySuffix));
        KeepBadCopy(s.path, log);
        return;
    }
    std::vector<std::string> skipped;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (v.is_number_integer()) {
            int64_t n = v.get<int64_t>();
            if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                n = std::numeric_limits<int64_t>::max();
            if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
                s.values.emplace(it.key(), static_cast<int32_t>(n));
                continue;
            }
        } else if (v.is_number_float()) {
            double d = v.get<double>();
            if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
                s.values.emplace(it.key(), static_cast<float>(d));
                continue;
            }
        } else if (v.is_string()) {
            s.values.emplace(it.key(), v.get<std::string>());
            continue;
        }
        skipped.push_back(it.key());
    }
    if (!skipped.empty()) {
        std::string keys;
        for (auto& k : skipped) keys += (keys.empty() ? "" : ", ") + k;
        log.Add(LogType::Error, fmt::format("Preferences: '{}' has values that are not an int, float or text, skipped: {} "
                                            "(the file is kept as '{}{}')",
                                            s.path, keys, s.path, Preferences::kBadCopySuffix));
        KeepBadCopy(s.path, log);
    }
}

Store& Loaded(PendingLog& log) {
    Store& s = S();
    if (!s.loaded) Load(s, log);
    return s;
}

template <class T>
T Get(std::string_view key, T def) {
    PendingLog log;
    std::lock_guard lk(S().mu);
    Store& s = Loaded(log);
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

void Set(std::string_view key, Value v) {
    PendingLog log;
    std::lock_guard lk(S().mu);
    Store& s = Loaded(log);
    auto it = s.values.find(key);
    if (it == s.values.end())
        s.values.emplace(std::string(key), std::move(v));
    else
        it->second = std::move(v);
}

}  // namespace

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) { return Get<int32_t>(key, defaultValue); }
float Preferences::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

void Preferences::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key) {
    PendingLog log;
    std::lock_guard lk(S().mu);
    Store& s = Loaded(log);
    return s.values.find(key) != s.values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    PendingLog log;
    std::lock_guard lk(S().mu);
    Store& s = Loaded(log);
    auto it = s.values.find(key);
    if (it != s.values.end()) s.values.erase(it);
}

void Preferences::DeleteAll() {
    PendingLog log;
    std::lock_guard lk(S().mu);
    Store& s = Loaded(log);
    s.values.clear();
}

bool Preferences::Save() {
    PendingLog log;
    std::lock_guard lk(S().mu);
    Store& s = Loaded(log);
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [k, v] : s.values) {
        if (const int32_t* i = std::get_if<int32_t>(&v)) {
            doc[k] = *i;
        } else if (const float* f = std::get_if<float>(&v)) {
            if (!std::isfinite(*f)) {
                log.Add(LogType::Warning, fmt::format("Preferences: '{}' is not a finite number and is not saved", k));
                continue;
            }
            doc[k] = static_cast<double>(*f);
        } else {
            doc[k] = std::get<std::string>(v);
        }
    }
    // Text that is not valid UTF-8 is written with replacement characters rather than failing.
    std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    std::string why;
    if (!AtomicFile::Write(s.path, text, &why)) {
        log.Add(LogType::Error, fmt::format("Preferences: save failed: {}", why));
        return false;
    }
    return true;
}

std::string Preferences::FilePath() {
    std::lock_guard lk(S().mu);
    return S().loaded ? S().path : PathNow();
}

void Preferences::ReloadForTests() {
    std::lock_guard lk(S().mu);
    S().loaded = false;
    S().path.clear();
    S().values.clear();
}

}  // namespace engine
