// UI layouts: the input is a layout document, parsed as the content loader parses a packed layout,
// with the client's UI components registered; copies of other layouts get one small fixed layout.
// A layout that is accepted is made into objects, and so is each of its templates.
#include "BaseLib/UI/RegisterUIComponents.h"
#include "FuzzSupport.h"
#include "engine/Content/AssetLoaders.h"
#include "engine/FrameLoop/Application.h"
#include "engine/UI/LayoutAsset.h"
#include "engine/UI/Layouts.h"
#include "engine/UI/UIComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    static const std::shared_ptr<const engine::LayoutAsset> nested = [] {
        engine::UIComponents::RegisterAll();
        BaseLib::RegisterUIComponents();
        auto a = engine::LayoutAsset::Parse(
            R"({"root": {"name": "Item", "rect": {"sizeDelta": [10, 10]},
                "components": [{"type": "Image", "fields": {"raycastTarget": false}}]},
                "templates": {"Cell": {"name": "Cell"}}})",
            "Common/Item", [](const std::string&) { return nullptr; });
        if (!a) fuzzsupport::Broken("the fixed nested layout does not parse");
        return a;
    }();
    auto asset = engine::LayoutAsset::Parse(fuzzsupport::Text(data, size), "fuzz",
                                            [](const std::string&) { return nested; });
    if (!asset) return 0;
    engine::Transform* holder = engine::AssetLoaders::TemplateHolder();
    engine::Layouts::Instantiate(*asset, holder);
    for (const auto& name : asset->TemplateNames()) engine::Layouts::InstantiateTemplate(*asset, name, holder);
    engine::Application::Reset();
    return 0;
}
