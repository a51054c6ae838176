#include "engine/UI/LayoutContentLoader.h"

#include <fmt/format.h>

#include "engine/Content/AssetLoaders.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Log.h"
#include "engine/UI/LayoutAsset.h"
#include "engine/UI/Layouts.h"

namespace engine {

namespace {

constexpr std::string_view kLayoutFolder = "ui/";

std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF)
        text.remove_prefix(3);
    return text;
}

GameObject* BuildLayout(const AssetData& data, Transform* parent) {
    const std::string name = LayoutNameOfAssetPath(data.path);
    std::string_view text(reinterpret_cast<const char*>(data.bytes.data()), data.bytes.size());
    // Parse logs what is wrong, with the layout's name and the JSON pointer of the problem.
    std::shared_ptr<const LayoutAsset> asset = LayoutAsset::Parse(WithoutByteOrderMark(text), name);
    if (!asset) return nullptr;
    GameObject* root = Layouts::Instantiate(*asset, parent);
    if (!root)
        Log::Error(fmt::format("Layout \"{}\" (asset {} of package {}) could not be built", name, data.path,
                               data.package));
    return root;
}

}  // namespace

std::string LayoutNameOfAssetPath(std::string_view assetPath) {
    if (assetPath.size() > kLayoutFolder.size() && assetPath.substr(0, kLayoutFolder.size()) == kLayoutFolder)
        assetPath.remove_prefix(kLayoutFolder.size());
    return std::string(assetPath);
}

void InstallLayoutContentLoader() { AssetLoaders::RegisterTemplate(AssetKind::Layout, BuildLayout); }

}  // namespace engine
