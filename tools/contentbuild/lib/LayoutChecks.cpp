/*
 * Reads the sprite atlas indexes and the layout files of a source folder and runs each layout
 * through the engine's own parser, turning what it refuses into build errors. ReadAtlases fills
 * m_atlases and has to run before CheckSet, whose sprite lookups see nothing else. UiFolder and
 * Packed each yield a LayoutSet, which hides from CheckSet how names and keys differ between loose
 * files and packed assets. CheckSet hands the set to a SetParser, whose Load recurses through the
 * parser's loader callback.
 */
#include "tools/contentbuild/lib/LayoutChecks.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "BaseLib/UI/RegisterUIComponents.h"
#include "engine/UI/LayoutAsset.h"
#include "engine/UI/LayoutContentLoader.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/UIComponents.h"

namespace contentbuild {

namespace fs = std::filesystem;

namespace {

// Gives nullopt when the file cannot be opened, but an empty string for an empty file. A leading
// UTF-8 byte order mark is cut off, so the parsers start at the first real character.
std::optional<std::string> ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

// Parses the layouts of one set, each once, nested ones through the set itself.
struct SetParser {
    const LayoutChecks::LayoutSet& set;
    BuildReport& report;
    std::map<std::string, std::shared_ptr<const engine::LayoutAsset>> parsed;
    // Keys whose parse is over, failed or not. A failed layout has a null or missing entry in
    // parsed, so a second request gets null without repeating its errors.
    std::map<std::string, bool> done;
    // Keys being parsed right now, outermost first.
    std::vector<std::string> loading;
    bool ok = true;

    std::shared_ptr<const engine::LayoutAsset> Load(const std::string& key, const fs::path* from) {
        if (auto it = done.find(key); it != done.end()) return parsed[key];
        const std::string name = set.nameOf(key);
        auto file = set.files.find(key);
        if (file == set.files.end()) {
            // The holding layout reports the copy it cannot make, with its JSON pointer.
            if (!from) report.Error(fmt::format("layout \"{}\" has no file", name));
            return nullptr;
        }
        // Tested before parsing, or the recursion would not end. With a nesting b and b nesting a,
        // loading is [a, b] when a comes up again, and the error shows a -> b -> a.
        if (std::find(loading.begin(), loading.end(), key) != loading.end()) {
            std::string ring;
            for (auto it = std::find(loading.begin(), loading.end(), key); it != loading.end(); ++it)
                ring += set.nameOf(*it) + " -> ";
            report.Error(fmt::format("{}: nested layouts form a cycle: {}{}", file->second.string(), ring, name));
            return nullptr;
        }
        auto text = ReadText(file->second);
        if (!text) {
            report.Error(fmt::format("cannot read {}", file->second.string()));
            done[key] = true;
            ok = false;
            return nullptr;
        }
        std::vector<std::string> errors;
        engine::LayoutAsset::ParseOptions options;
        // Load re-enters itself here while key is still on loading. The captured file is a local
        // of this call and outlives the parse.
        options.loader = [this, &file](const std::string& nested) { return Load(set.keyOf(nested), &file->second); };
        options.refuseUnknownSprites = true;
        options.errors = &errors;
        loading.push_back(key);
        auto asset = engine::LayoutAsset::Parse(*text, name, options);
        loading.pop_back();
        for (const auto& e : errors) report.Error(fmt::format("{}: {}", file->second.string(), e));
        if (!asset) ok = false;
        done[key] = true;
        parsed[key] = asset;
        return asset;
    }
};

}  // namespace

bool LayoutChecks::ReadAtlases(BuildReport& report) {
    const fs::path dir = m_source / "atlas" / "sprites";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return true;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting gives the errors the same order on every run.
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const auto& f : files) {
        auto text = ReadText(f);
        std::string error;
        std::shared_ptr<const engine::SpriteAtlas> atlas =
            text ? engine::SpriteAtlas::Parse(f.stem().string(), *text, error) : nullptr;
        if (!atlas) {
            report.Error(fmt::format("{}: the atlas index is refused: {}", f.string(), text ? error : "cannot read it"));
            ok = false;
            continue;
        }
        m_atlases[atlas->Name()] = atlas;
    }
    return ok;
}

LayoutChecks::LayoutSet LayoutChecks::UiFolder() const {
    LayoutSet out;
    out.keyOf = [](const std::string& n) { return n; };
    out.nameOf = [](const std::string& k) { return k; };
    const fs::path dir = m_source / "ui";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // The key is the path under ui without its extension, with forward slashes on every
        // platform: ui/shop/main.json becomes shop/main.
        out.files[fs::relative(it->path(), dir).replace_extension().generic_string()] = it->path();
    }
    return out;
}

LayoutChecks::LayoutSet LayoutChecks::Packed(std::map<std::string, fs::path> files) {
    LayoutSet out;
    out.files = std::move(files);
    out.keyOf = [](const std::string& n) { return engine::AssetPathOfLayoutName(n); };
    out.nameOf = [](const std::string& k) { return engine::LayoutNameOfAssetPath(k); };
    return out;
}

bool LayoutChecks::CheckSet(const LayoutSet& set, const std::string& where, BuildReport& report) {
    engine::UIComponents::RegisterAll();
    BaseLib::RegisterUIComponents();
    // Sprites are looked up in the atlas indexes of the source, for the time of the check.
    engine::Sprite::SetResolver([this](const std::string& atlas, const std::string& name) -> std::shared_ptr<const engine::Sprite> {
        // Null stands for an unknown atlas or sprite, which refuseUnknownSprites turns into an
        // error of the parse.
        auto a = m_atlases.find(atlas);
        if (a == m_atlases.end()) return nullptr;
        for (const auto& s : a->second->Sprites())
            if (s->Name() == name) return s;
        return nullptr;
    });
    SetParser parser{set, report, {}, {}, {}, true};
    for (const auto& [key, file] : set.files) parser.Load(key, nullptr);
    // The resolver holds this and the engine keeps it beyond the call, so it is taken out before
    // returning.
    engine::Sprite::SetResolver({});
    if (!parser.ok) report.Error(fmt::format("the layouts of {} are refused (see above)", where));
    return parser.ok;
}

}  // namespace contentbuild
