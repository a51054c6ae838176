/*
 * Rewrites an atlas index so that its sprites carry their pictures as base64 text inside the JSON.
 * Picture files are matched to sprites by name first, and refused files are collected so that one
 * run reports them together. Only if none was refused are the sprites still without a "picture"
 * drawn by PlaceholderArt. The presence of that key is the sole link between the two passes.
 */
#include "tools/contentbuild/lib/AtlasPictures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <fstream>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Support/Base64.h"
#include "engine/UI/SpriteAtlas.h"

namespace contentbuild {

namespace fs = std::filesystem;
using nlohmann::json;

std::optional<std::vector<uint8_t>> AtlasPictures::Embed(std::string_view atlasJson, const fs::path& picturesRoot,
                                                         BuildReport& report, const fs::path& fontFile) {
    json doc = json::parse(atlasJson.begin(), atlasJson.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("name") || !doc.contains("sprites")) {
        report.Error("an atlas with pictures is not an atlas index");
        return std::nullopt;
    }
    const std::string atlas = doc["name"].get<std::string>();
    std::map<std::string, json*> sprites;
    // The map points into doc's sprite array, so no sprites may be added or removed while it is in
    // use. With a repeated name, emplace keeps the first sprite.
    for (json& s : doc["sprites"]) sprites.emplace(s["name"].get<std::string>(), &s);
    const fs::path folder = picturesRoot / atlas;
    std::error_code ec;
    bool ok = true;
    // A missing folder is no error: the sprites then go on to generated pictures.
    if (fs::is_directory(folder, ec)) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.is_regular_file() && e.path().filename().string().front() != '.') files.push_back(e.path());
        // Directory order is unspecified; sorting keeps the order of messages the same between
        // runs.
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            const std::string name = f.stem().string();
            auto it = sprites.find(name);
            // The extension must match exactly, so "icon_gold.PNG" is refused even if the sprite
            // exists.
            if (f.extension() != ".png" || it == sprites.end()) {
                report.Error(fmt::format("picture {}: the atlas {} has no sprite \"{}\" (pictures are <sprite>.png)",
                                         f.string(), atlas, name));
                ok = false;
                continue;
            }
            std::vector<uint8_t> bytes;
            std::ifstream in(f, std::ios::binary);
            if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            const auto size = engine::SpriteAtlas::PngSize(bytes);
            // Reading through stream buffer iterators does not set the stream's own flags, so a
            // false `in` here means that the file did not open.
            if (!in || bytes.size() > kMaxPictureBytes || !size) {
                report.Error(fmt::format("picture {}: not a PNG file of at most {} bytes", f.string(), kMaxPictureBytes));
                ok = false;
                continue;
            }
            if (size->first > engine::SpriteAtlas::kMaxPictureSide || size->second > engine::SpriteAtlas::kMaxPictureSide) {
                report.Error(fmt::format("picture {}: {} x {} pixels, more than {} on a side", f.string(), size->first,
                                         size->second, engine::SpriteAtlas::kMaxPictureSide));
                ok = false;
                continue;
            }
            const json& s = *it->second;
            const float sw = s["size"][0].get<float>(), sh = s["size"][1].get<float>();
            // Only a warning: a 64 x 64 picture for a 32 x 32 sprite is still embedded.
            if (static_cast<float>(size->first) != sw || static_cast<float>(size->second) != sh)
                report.Warning(fmt::format("picture {}: {} x {} pixels for a sprite of {} x {} (drawn scaled)", f.string(),
                                           size->first, size->second, sw, sh));
            (*it->second)["picture"] = engine::Base64::Encode(bytes);
        }
    }
    // Stops before any drawing, so refused pictures are reported without needing the font.
    if (!ok) return std::nullopt;

    // Every other sprite gets its generated picture; the font is opened only when one is needed.
    std::unique_ptr<PlaceholderArt> art;
    for (json& s : doc["sprites"]) {
        if (s.contains("picture")) continue;
        if (!art && !(art = PlaceholderArt::Open(fontFile, report))) return std::nullopt;
        // Rounded up so that a fractional size is fully covered: 63.2 becomes 64 pixels.
        const int w = static_cast<int>(std::ceil(s["size"][0].get<float>()));
        const int h = static_cast<int>(std::ceil(s["size"][1].get<float>()));
        auto png = art->Draw(atlas, s["name"].get<std::string>(), w, h, report);
        if (!png) return std::nullopt;
        s["picture"] = engine::Base64::Encode(*png);
    }
    // The JSON library writes object keys in sorted order, so equal content gives equal bytes.
    const std::string text = doc.dump();
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace contentbuild
