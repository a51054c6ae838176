/*
 * Builds font descriptions out of JSON asset bytes, all or nothing. The registered loader views
 * the bytes as text and hands them to the parser, which returns at the first problem with a null
 * pointer and a reason. The loader logs that reason together with the asset's path and package,
 * and passes the null on as its own result.
 */
#include "engine/UI/FontAsset.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Content/AssetLoaders.h"
#include "engine/Platform/Log.h"

namespace engine {

FontAsset::FontAsset(std::string path, std::string name, std::string family, std::string style, float lineHeight)
    : Asset(std::move(path), AssetKind::Font),
      m_name(std::move(name)),
      m_family(std::move(family)),
      m_style(std::move(style)),
      m_lineHeight(lineHeight) {}

std::shared_ptr<FontAsset> FontAsset::Parse(std::string path, std::string_view text, std::string& error) {
    using nlohmann::json;
    // With exceptions switched off, malformed text gives a discarded value instead of a throw, so
    // bad content ends in an ordinary refusal.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return nullptr;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    std::string name, family, style = "Regular";
    float lineHeight = 1;
    for (const auto& [key, value] : doc.items()) {
        // Skipped before any type check, so a comment may hold any JSON value.
        if (key == "comment") continue;
        if (key == "name" || key == "family" || key == "style") {
            // The type is tested first because get<std::string>() throws on a value that is not a
            // string.
            if (!value.is_string() || value.get<std::string>().empty()) {
                error = fmt::format("\"{}\" must be a non-empty string", key);
                return nullptr;
            }
            (key == "name" ? name : key == "family" ? family : style) = value.get<std::string>();
        } else if (key == "lineHeight") {
            // Anything but a number becomes -1 and so fails the range test below, with the same
            // message.
            double d = value.is_number() ? value.get<double>() : -1;
            if (!std::isfinite(d) || d <= 0 || d > 10) {
                error = "\"lineHeight\" must be a number above 0 and at most 10";
                return nullptr;
            }
            lineHeight = static_cast<float>(d);
        } else {
            error = fmt::format("unknown key \"{}\"", key);
            return nullptr;
        }
    }
    if (name.empty()) {
        error = "no \"name\"";
        return nullptr;
    }
    // Waits until all keys are read, and must stay ahead of the return, which moves `name` away.
    if (family.empty()) family = name;
    return std::make_shared<FontAsset>(std::move(path), std::move(name), std::move(family), std::move(style),
                                       lineHeight);
}

void FontAsset::RegisterLoader() {
    AssetLoaders::Register(AssetKind::Font, [](AssetData& data) -> std::shared_ptr<Asset> {
        std::string error;
        std::string_view text(reinterpret_cast<const char*>(data.bytes.data()), data.bytes.size());
        auto font = Parse(data.path, text, error);
        if (!font) Log::Error(fmt::format("Font {} in package {} refused: {}", data.path, data.package, error));
        return font;
    });
}

}  // namespace engine
