// Content packages: the input is a package file, opened from memory as the package manager opens
// one, then every asset it lists is loaded with the loaders the client installs (layouts, atlases,
// fonts, sounds, templates, texts), and the package is unloaded with its assets.
#include <memory>

#include "BaseLib/UI/RegisterUIComponents.h"
#include "FuzzSupport.h"
#include "Hotfix/Sound/SoundClipAsset.h"
#include "engine/Content/ContentPackage.h"
#include "engine/Content/LoadedPackage.h"
#include "engine/FrameLoop/Application.h"
#include "engine/UI/FontAsset.h"
#include "engine/UI/LayoutContentLoader.h"
#include "engine/UI/SpriteAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    static const bool installed = [] {
        engine::InstallLayoutContentLoader();
        BaseLib::RegisterUIComponents();
        engine::SpriteAtlas::RegisterLoader();
        engine::FontAsset::RegisterLoader();
        Hotfix::SoundClipAsset::RegisterLoader();
        return true;
    }();
    (void)installed;
    auto package = engine::ContentPackage::OpenMemory(std::vector<uint8_t>(data, data + size), "fuzz");
    if (!package) return 0;
    for (const auto& info : package->Assets()) {
        if (!package->Find(info.path)) fuzzsupport::Broken("a listed asset cannot be found");
        package->ReadText(info.path);
    }
    auto loaded = engine::LoadedPackage::From(std::move(package));
    const std::vector<engine::ContentPackage::AssetInfo> assets = loaded->Package()->Assets();
    for (const auto& info : assets) loaded->LoadAsset(info.path);
    loaded->Unload(true);
    engine::Application::Reset();
    return 0;
}
