#include "engine/UI/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Content/AssetLoaders.h"
#include "engine/Platform/Log.h"
#include "engine/Support/Base64.h"

namespace engine {

namespace {

using nlohmann::json;

// Reads [a, b(, c, d)] of finite numbers that are not negative.
bool ReadNumbers(const json& v, size_t count, float* out) {
    if (!v.is_array() || v.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!v[i].is_number()) return false;
        double d = v[i].get<double>();
        if (!std::isfinite(d) || d < 0 || d > 1e9) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

}  // namespace

std::optional<std::pair<uint32_t, uint32_t>> SpriteAtlas::PngSize(const std::vector<uint8_t>& b) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature, then the first chunk: length 13, "IHDR", width, height (big-endian).
    if (b.size() < 24 || !std::equal(kSignature, kSignature + 8, b.begin())) return std::nullopt;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    auto be32 = [&](size_t at) {
        return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | uint32_t{b[at + 3]};
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0) return std::nullopt;
    return std::make_pair(w, h);
}

SpriteAtlas::SpriteAtlas(std::string path, std::string name, std::vector<std::shared_ptr<const Sprite>> sprites)
    : Asset(std::move(path), AssetKind::Atlas), m_name(std::move(name)), m_sprites(std::move(sprites)) {
    for (size_t i = 0; i < m_sprites.size(); ++i)
        if (m_sprites[i]) m_byName.emplace(m_sprites[i]->Name(), i);
}

std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : m_sprites[it->second];
}

void SpriteAtlas::OnUnload() {
    m_byName.clear();
    m_sprites.clear();
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string path, std::string_view text, std::string& error) {
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return nullptr;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    std::string name;
    const json* list = nullptr;
    for (const auto& [key, value] : doc.items()) {
        if (key == "comment") continue;
        if (key == "name") {
            if (!value.is_string() || value.get<std::string>().empty()) {
                error = "\"name\" must be a non-empty string";
                return nullptr;
            }
            name = value.get<std::string>();
        } else if (key == "sprites") {
            if (!value.is_array()) {
                error = "\"sprites\" must be a list";
                return nullptr;
            }
            list = &value;
        } else {
            error = fmt::format("unknown key \"{}\"", key);
            return nullptr;
        }
    }
    if (name.empty()) {
        error = "no \"name\"";
        return nullptr;
    }
    if (!list) {
        error = "no \"sprites\"";
        return nullptr;
    }
    std::vector<std::shared_ptr<const Sprite>> sprites;
    sprites.reserve(list->size());
    std::map<std::string, size_t, std::less<>> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& s = (*list)[i];
        const std::string where = fmt::format("sprite {}", i + 1);
        if (!s.is_object()) {
            error = where + ": not an object";
            return nullptr;
        }
        std::string spriteName;
        float size[2] = {0, 0};
        float border[4] = {0, 0, 0, 0};
        bool hasSize = false;
        Sprite::Picture picture;
        for (const auto& [key, value] : s.items()) {
            if (key == "comment") continue;
            if (key == "name") {
                if (!value.is_string() || value.get<std::string>().empty()) {
                    error = where + ": \"name\" must be a non-empty string";
                    return nullptr;
                }
                spriteName = value.get<std::string>();
            } else if (key == "size") {
                if (!ReadNumbers(value, 2, size)) {
                    error = where + ": \"size\" must be [width, height], numbers of at least 0";
                    return nullptr;
                }
                hasSize = true;
            } else if (key == "border") {
                if (!ReadNumbers(value, 4, border)) {
                    error = where + ": \"border\" must be [left, bottom, right, top], numbers of at least 0";
                    return nullptr;
                }
            } else if (key == "picture") {
                std::optional<std::vector<uint8_t>> png;
                if (value.is_string()) png = Base64::Decode(value.get_ref<const std::string&>());
                const auto dims = png ? PngSize(*png) : std::nullopt;
                if (!dims) {
                    error = where + ": \"picture\" must be a PNG file in base64";
                    return nullptr;
                }
                if (dims->first > kMaxPictureSide || dims->second > kMaxPictureSide) {
                    error = fmt::format("{}: the picture is {} x {} pixels, more than {} on a side", where, dims->first,
                                        dims->second, kMaxPictureSide);
                    return nullptr;
                }
                picture = std::make_shared<const std::vector<uint8_t>>(std::move(*png));
            } else {
                error = fmt::format("{}: unknown key \"{}\"", where, key);
                return nullptr;
            }
        }
        if (spriteName.empty()) {
            error = where + ": no \"name\"";
            return nullptr;
        }
        if (!hasSize) {
            error = fmt::format("{} (\"{}\"): no \"size\"", where, spriteName);
            return nullptr;
        }
        if (auto [it, fresh] = seen.emplace(spriteName, i); !fresh) {
            error = fmt::format("{}: the name \"{}\" is used by sprite {} already", where, spriteName, it->second + 1);
            return nullptr;
        }
        sprites.push_back(std::make_shared<const Sprite>(name, spriteName, Vector2{size[0], size[1]},
                                                         Vector4{border[0], border[1], border[2], border[3]},
                                                         std::move(picture)));
    }
    return std::make_shared<SpriteAtlas>(std::move(path), std::move(name), std::move(sprites));
}

void SpriteAtlas::RegisterLoader() {
    AssetLoaders::Register(AssetKind::Atlas, [](AssetData& data) -> std::shared_ptr<Asset> {
        std::string error;
        std::string_view text(reinterpret_cast<const char*>(data.bytes.data()), data.bytes.size());
        auto atlas = Parse(data.path, text, error);
        if (!atlas) Log::Error(fmt::format("Atlas {} in package {} refused: {}", data.path, data.package, error));
        return atlas;
    });
}

}  // namespace engine
