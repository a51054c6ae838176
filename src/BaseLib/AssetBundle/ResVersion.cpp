/*
 * Converts the version record to and from JSON. Reading starts from a default record and
 * overwrites just the members that are present; the first value of a wrong type is logged and ends
 * the read with nullopt, so a half-filled record is never returned. Writing emits the keys in the
 * order in which they are assigned.
 */
#include "BaseLib/AssetBundle/ResVersion.h"
#include "BaseLib/Utils/Logger.h"

#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "engine/Platform/Log.h"

namespace BaseLib {

namespace {

// Returns false so that the field readers can log and fail in one statement.
bool Malformed(std::string_view why) {
    Logger::LogError(fmt::format("ResVersion.DeserializeObject() => {}", why));
    return false;
}

// True means that the record is still good, not that the key was found: `out` is untouched when
// the key is missing or null.
bool ReadString(const nlohmann::json& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_string()) return Malformed(fmt::format("\"{}\" is not a text", key));
    out = it->get<std::string>();
    return true;
}

bool ReadSize(const nlohmann::json& obj, int64_t& out) {
    auto it = obj.find("Size");
    if (it == obj.end() || it->is_null()) return true;
    // The JSON library stores parsed non-negative integers as unsigned, so ordinary sizes take
    // this branch. The range test must come before the cast: 9223372036854775808, one above the
    // int64_t maximum, would turn negative.
    if (it->is_number_unsigned()) {
        if (it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return Malformed("\"Size\" is out of range");
        out = static_cast<int64_t>(it->get<uint64_t>());
        return true;
    }
    // Unsigned values are done, so what passes here is a negative integer; 5.0 is a float to the
    // library and is refused.
    if (!it->is_number_integer()) return Malformed("\"Size\" is not an integer");
    out = it->get<int64_t>();
    return true;
}

}  // namespace

ResVersion::ResVersion() : AppVer(AssetBundleConst::ApplicationVersion()) {}

ResVersion& ResVersion::SetVersion(std::string version) {
    ResVer = std::move(version);
    return *this;
}

void ResVersion::AddZipInfo(std::string name, int64_t size) { Zips.push_back({std::move(name), size}); }

// 0 is also the answer for an archive listed with size 0, so it does not prove that the name is
// absent.
int64_t ResVersion::GetZipSize(std::string_view zipName) const {
    for (const auto& z : Zips)
        if (z.Name == zipName) return z.Size;
    return 0;
}

std::optional<ResVersion> ResVersion::DeserializeObject(std::string_view text) {
    ResVersion rec;
    // Blank text is no valid JSON and would be reported as malformed by the parse below, so it is
    // answered first.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return rec;
    // The last argument turns exceptions off; bad text then gives a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Malformed("not JSON text");
        return std::nullopt;
    }
    if (j.is_null()) return rec;
    if (!j.is_object()) {
        Malformed("not a JSON object");
        return std::nullopt;
    }
    if (!ReadString(j, "AppVer", rec.AppVer) || !ReadString(j, "ResVer", rec.ResVer)) return std::nullopt;
    auto zips = j.find("Zips");
    if (zips != j.end() && !zips->is_null()) {
        if (!zips->is_array()) {
            Malformed("\"Zips\" is not a list");
            return std::nullopt;
        }
        for (const auto& z : *zips) {
            if (!z.is_object()) {
                Malformed("an entry of \"Zips\" is not an object");
                return std::nullopt;
            }
            ZipInfo info;
            if (!ReadString(z, "Name", info.Name) || !ReadSize(z, info.Size)) return std::nullopt;
            rec.Zips.push_back(std::move(info));
        }
    }
    return rec;
}

std::string ResVersion::SerializeObject() const {
    nlohmann::ordered_json j;
    j["AppVer"] = AppVer;
    j["ResVer"] = ResVer;
    nlohmann::ordered_json zips = nlohmann::ordered_json::array();
    for (const auto& z : Zips) {
        nlohmann::ordered_json o;
        o["Name"] = z.Name;
        o["Size"] = z.Size;
        zips.push_back(std::move(o));
    }
    j["Zips"] = std::move(zips);
    // -1 writes everything on one line. The replace handler puts U+FFFD in place of invalid UTF-8,
    // where the default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace BaseLib
