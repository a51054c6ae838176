// The UI of the first scene for the base library's UI tests: the shipped layouts (content/ui) read
// through the default layout source, "UIRoot" built (camera, canvas, layer roots, black cover and
// the loading view), a 1080 x 1920 screen, fresh input and event-system state, and the base
// library's components registered.
#pragma once

#include <string>

#include "BaseLib/UI/Loading.h"
#include "BaseLib/UI/RegisterUIComponents.h"
#include "engine/Content/ContentTestSupport.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Paths.h"
#include "engine/UI/Layouts.h"
#include "engine/UI/UITestDriver.h"
#include "engine/UI/UITestSupport.h"

namespace baselibui {

class UIRootFixture : public uitest::UIFixture {
public:
    static constexpr const char* kCanvas = "UIRoot/UICanvas";
    static constexpr const char* kTopRoot = "UIRoot/UICanvas/TopRoot";

    void SetUp() override {
        UIFixture::SetUp();
        BaseLib::RegisterUIComponents();
        BaseLib::Loading::ResetForTests();
        engine::Paths::SetContentRoot(LB_SOURCE_DIR "/content");
        engine::Layouts::SetSource({});
        uiRoot = engine::Layouts::Instantiate("UIRoot");
        ASSERT_NE(uiRoot, nullptr);
    }
    void TearDown() override {
        BaseLib::Loading::ResetForTests();
        UIFixture::TearDown();
        engine::Paths::ResetToDefaults();
    }

    static engine::GameObject* Find(const std::string& path) { return engine::UITestDriver::Find(path); }
    static engine::Transform* TopRoot() { return Find(kTopRoot)->transform(); }
    // Takes the loading view and the black cover away, so that the layers below can be touched.
    static void Uncover() {
        Find(std::string(kCanvas) + "/Loading")->SetActive(false);
        Find(std::string(kCanvas) + "/Black")->SetActive(false);
    }

    engine::GameObject* uiRoot = nullptr;
};

}  // namespace baselibui
