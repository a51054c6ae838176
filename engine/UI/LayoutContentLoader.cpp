/*
 * Turns the bytes of a layout asset into game objects: BuildLayout parses them and hands the
 * result to Layouts::Instantiate. With a reader installed, nested layouts come from the same
 * package, through a PackageLayouts that lives for that one parse; without one, Parse gets no
 * loader. The reader is looked up at each build, so installing another one affects later builds
 * only.
 */
#include "engine/UI/LayoutContentLoader.h"

#include <map>
#include <memory>

#include <fmt/format.h>

#include "engine/Content/AssetLoaders.h"
#include "engine/Content/ContentPath.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Log.h"
#include "engine/UI/LayoutAsset.h"
#include "engine/UI/Layouts.h"

namespace engine {

namespace {

constexpr std::string_view kLayoutFolder = "ui/";

// The casts matter where char is signed: there the byte 0xEF reads as a negative number and would
// never equal 0xEF.
std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF)
        text.remove_prefix(3);
    return text;
}

// The layouts of one package met while one packed layout is parsed.
struct PackageLayouts {
    std::string package;
    LayoutPackageReader reader;
    // Holds successes only, so a nested layout that failed is read and logged again if it is
    // referenced again.
    std::map<std::string, std::shared_ptr<const LayoutAsset>> parsed;  // by asset path
    std::vector<std::pair<std::string, std::string>> loading;  // asset paths and names being parsed, outermost first

    // Recursive with Load: each nested reference met during the parse comes back through the
    // lambda. The entry is popped afterwards, so two siblings may use the same layout without
    // counting as a cycle.
    std::shared_ptr<const LayoutAsset> Parse(std::string_view text, const std::string& name, const std::string& path) {
        loading.emplace_back(path, name);
        auto asset = LayoutAsset::Parse(WithoutByteOrderMark(text), name,
                                        [this](const std::string& nested) { return Load(nested); });
        loading.pop_back();
        return asset;
    }

    std::shared_ptr<const LayoutAsset> Load(const std::string& name) {
        const std::string path = AssetPathOfLayoutName(name);
        if (auto it = parsed.find(path); it != parsed.end()) return it->second;
        for (const auto& l : loading) {
            if (l.first != path) continue;
            // A ring of nested layouts would copy itself for ever.
            std::string ring;
            bool on = false;
            // Skips the layouts outside the ring. With A, B, C loading and C asking for B, ring
            // becomes "B -> C -> " and the message ends in "B -> C -> B".
            for (const auto& e : loading) {
                on = on || e.first == path;
                if (on) ring += e.second + " -> ";
            }
            Log::Error(fmt::format("Layout \"{}\" refused: nested layouts form a cycle: {}{}", name, ring, name));
            return nullptr;
        }
        std::optional<std::vector<uint8_t>> bytes = reader(package, path);
        if (!bytes) {
            Log::Error(fmt::format("Layout \"{}\" not found (asset {} of package {})", name, path, package));
            return nullptr;
        }
        // The view points into bytes, which stays alive until the nested parse has returned.
        auto asset = Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), name, path);
        if (asset) parsed[path] = asset;
        return asset;
    }
};

LayoutPackageReader& Reader() {
    static LayoutPackageReader reader;
    return reader;
}

GameObject* BuildLayout(const AssetData& data, Transform* parent) {
    const std::string name = LayoutNameOfAssetPath(data.path);
    std::string_view text(reinterpret_cast<const char*>(data.bytes.data()), data.bytes.size());
    // Parse logs what is wrong, with the layout's name and the JSON pointer of the problem.
    std::shared_ptr<const LayoutAsset> asset;
    if (Reader()) {
        PackageLayouts layouts{data.package, Reader(), {}, {}};
        asset = layouts.Parse(text, name, data.path);
    } else {
        asset = LayoutAsset::Parse(WithoutByteOrderMark(text), name);
    }
    if (!asset) return nullptr;
    GameObject* root = Layouts::Instantiate(*asset, parent);
    if (!root)
        Log::Error(fmt::format("Layout \"{}\" (asset {} of package {}) could not be built", name, data.path,
                               data.package));
    return root;
}

}  // namespace

// "ui/menu.json" gives "menu.json": the extension stays. A path without the prefix, or "ui/"
// alone, is returned unchanged.
std::string LayoutNameOfAssetPath(std::string_view assetPath) {
    if (assetPath.size() > kLayoutFolder.size() && assetPath.substr(0, kLayoutFolder.size()) == kLayoutFolder)
        assetPath.remove_prefix(kLayoutFolder.size());
    return std::string(assetPath);
}

// Lowercased so that spellings differing only in case share one entry in parsed and match in the
// cycle check.
std::string AssetPathOfLayoutName(std::string_view layoutName) {
    return ContentPath::ToLower(std::string(kLayoutFolder) + std::string(layoutName));
}

void InstallLayoutContentLoader(LayoutPackageReader reader) {
    Reader() = std::move(reader);
    AssetLoaders::RegisterTemplate(AssetKind::Layout, BuildLayout);
}

}  // namespace engine
