// Object templates and scenes (asset kinds "template" and "scene"): the first byte picks which, the
// rest is the text, built as the content loader builds a template (under the inactive template
// holder) or as a scene is built, with the client's battle and UI components registered.
#include "BaseLib/UI/RegisterUIComponents.h"
#include "FuzzSupport.h"
#include "Game/Unit/BattleComponents.h"
#include "engine/Content/AssetLoaders.h"
#include "engine/Content/ObjectTree.h"
#include "engine/FrameLoop/Application.h"
#include "engine/UI/UIComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    static const bool registered = [] {
        engine::UIComponents::RegisterAll();
        BaseLib::RegisterUIComponents();
        Game::RegisterBattleComponents();
        return true;
    }();
    (void)registered;
    fuzzsupport::Input in(data, size);
    if (in.Byte() & 1)
        engine::ObjectTree::BuildScene(in.RestText(), "fuzz");
    else
        engine::ObjectTree::Build(in.RestText(), engine::AssetLoaders::TemplateHolder(), "fuzz");
    engine::Application::Reset();
    return 0;
}
