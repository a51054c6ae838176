// The content manifest (the package "GameRes", asset "AssetBundleManifest"): the input is its text.
// A manifest that is read must be written back into text that reads as the same manifest.
#include "FuzzSupport.h"
#include "engine/Content/ContentManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    auto manifest = engine::ContentManifest::Parse(fuzzsupport::Text(data, size));
    if (!manifest) return 0;
    for (const auto& name : manifest->GetAllAssetBundles()) {
        if (!manifest->Contains(name)) fuzzsupport::Broken("a listed package is not contained");
        for (const auto& dep : manifest->GetAllDependencies(name))
            if (!manifest->Contains(dep)) fuzzsupport::Broken("a dependency is not listed");
    }
    const std::string text = manifest->Serialize();
    auto again = engine::ContentManifest::Parse(text);
    if (!again || again->Serialize() != text) fuzzsupport::Broken("a manifest does not read back as itself");
    return 0;
}
