/*
 * Turns index text into records, all or nothing: the root object is checked first, then each list
 * element is validated and moved into the result. The first problem found ends the parse with a
 * reason in the error text and no records, so a caller never receives a partial list.
 */
#include "BaseLib/SpriteAtlas/SpriteAtlasInfo.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace BaseLib {

std::optional<std::vector<SpriteAtlasInfo>> SpriteAtlasInfo::ParseIndex(std::string_view text, std::string& error) {
    using nlohmann::json;
    // The last argument turns parse exceptions off; malformed text yields a discarded value, which
    // the next test reports.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = doc.is_discarded() ? "not JSON" : "not a JSON object";
        return std::nullopt;
    }
    const json* list = nullptr;
    for (const auto& [k, v] : doc.items()) {
        if (k == "comment") continue;
        if (k != "atlases") {
            error = fmt::format("unknown key \"{}\"", k);
            return std::nullopt;
        }
        list = &v;
    }
    // A null pointer here means the key never appeared; a missing list and one of the wrong type
    // share this message.
    if (!list || !list->is_array()) {
        error = "\"atlases\" must be a list";
        return std::nullopt;
    }
    std::vector<SpriteAtlasInfo> out;
    out.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        const json& r = (*list)[i];
        // Messages count records from 1, so the element at index 0 is reported as "record 1".
        const std::string where = fmt::format("record {}", i + 1);
        if (!r.is_object()) {
            error = where + ": not an object";
            return std::nullopt;
        }
        SpriteAtlasInfo info;
        // Tells an absent list from an empty one: {"key": "A", "pngNames": []} is accepted, while
        // {"key": "A"} is refused.
        bool hasNames = false;
        for (const auto& [k, v] : r.items()) {
            if (k == "comment") continue;
            if (k == "key") {
                if (!v.is_string() || v.get<std::string>().empty()) {
                    error = where + ": \"key\" must be a non-empty string";
                    return std::nullopt;
                }
                info.key = v.get<std::string>();
            } else if (k == "pngNames") {
                if (!v.is_array()) {
                    error = where + ": \"pngNames\" must be a list";
                    return std::nullopt;
                }
                for (const auto& n : v) {
                    if (!n.is_string() || n.get<std::string>().empty()) {
                        error = where + ": every picture name must be a non-empty string";
                        return std::nullopt;
                    }
                    info.pngNames.push_back(n.get<std::string>());
                }
                hasNames = true;
            } else {
                error = fmt::format("{}: unknown key \"{}\"", where, k);
                return std::nullopt;
            }
        }
        if (info.key.empty() || !hasNames) {
            error = where + ": needs \"key\" and \"pngNames\"";
            return std::nullopt;
        }
        out.push_back(std::move(info));
    }
    return out;
}

}  // namespace BaseLib
