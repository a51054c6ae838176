// The battle window's panels over a small layout of only the children they bind, placed where the
// battle window has them ("SafeArea/center/BattleDamagePanel", "SafeArea/top/MonsterPreView",
// "SafeArea/top/KeyCollectView"), on the screens fixture (UI root and camera, timer heap ticked on
// the virtual clock), with a scene main camera looking down the world z axis, the digit atlas
// "Number" and a monster table whose rows carry preview colours.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "BaseLib/Timer/TimerHeap.h"
#include "Game/Data/DamageReport.h"
#include "Hotfix/Config/ConfigRows.h"
#include "Hotfix/Config/MonsterConfig.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/UI/support/ScreensFixture.h"
#include "HotfixFramework/Event/EventSupport.h"
#include "engine/Rendering/Camera.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/LayoutAsset.h"
#include "engine/UI/Layouts.h"

namespace gamepanelstest {

// Five digit images: a text longer than five characters is cut.
inline const char* kPanelsLayout = R"({"root": {"name": "GameWindow", "rect": "stretch", "children": [
  {"name": "SafeArea", "rect": "stretch", "children": [
    {"name": "center", "rect": "stretch", "children": [
      {"name": "BattleDamagePanel", "rect": "stretch", "children": [
        {"name": "DamageText", "rect": {"size": [200, 80]}, "children": [
          {"name": "attackNum", "rect": {"size": [200, 80]}, "children": [
            {"name": "d0", "components": [{"type": "Image"}]}, {"name": "d1", "components": [{"type": "Image"}]},
            {"name": "d2", "components": [{"type": "Image"}]}, {"name": "d3", "components": [{"type": "Image"}]},
            {"name": "d4", "components": [{"type": "Image"}]}]}]},
        {"name": "Damage", "rect": "stretch"}]}]},
    {"name": "top", "rect": {"top": 300}, "children": [
      {"name": "MonsterPreView", "rect": {"size": [620, 100], "at": [0, -50]}, "children": [
        {"name": "background", "rect": "stretch", "children": [
          {"name": "content", "rect": {"corner": "bottomLeft", "size": [620, 100]}}]},
        {"name": "MonsterPreItem", "rect": {"size": [40, 100]}, "children": [
          {"name": "content", "rect": {"size": [40, 100]}},
          {"name": "block", "rect": {"size": [30, 10]}, "components": [{"type": "Image", "fields": {"color": "#FFFFFF"}}]}]}]},
      {"name": "KeyCollectView", "rect": {"size": [300, 100], "at": [300, -150]}, "children": [
        {"name": "icon", "rect": {"size": [60, 60], "at": [-60, 0]}, "components": [{"type": "Image"}]},
        {"name": "num", "rect": {"size": [100, 60], "at": [40, 0]}, "components": [{"type": "RichText"}]}]}]}]}]}})";

// The digit sets of every prefix the numbers use, each a width of its own so that a row's width
// tells which set drew it; "skin_" is a custom set.
inline std::string NumberAtlas() {
    struct Set {
        const char* prefix;
        int width;
    };
    std::string sprites;
    for (Set s : {Set{"white_", 40}, Set{"orange_", 52}, Set{"green_", 41}, Set{"blue_", 42}, Set{"red_", 43}, Set{"skin_", 44}}) {
        for (const char* c : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "-"}) {
            if (!sprites.empty()) sprites += ", ";
            sprites += std::string(R"({"name": ")") + s.prefix + c + R"(", "size": [)" + std::to_string(s.width) + ", 56]}";
        }
    }
    return R"({"name": "Number", "sprites": [)" + sprites + "]}";
}

// What the panels may leave running; equal before a show and after the hide.
struct Balance {
    int timers = BaseLib::TimerHeap::LiveTimerCount();
    size_t listeners = Hotfix::EventSupport::LiveListenerCount();
    int tweens = engine::Tweens::ActiveCount();
    size_t waits = engine::Routines::PendingWaitCount();
    bool operator==(const Balance&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Balance& b) {
    return os << "timers " << b.timers << ", listeners " << b.listeners << ", tweens " << b.tweens << ", waits " << b.waits;
}

class GamePanelsFixture : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Windows();
        loader->Put("Atlas/Number.spriteAtlas", engine::AssetKind::Atlas, NumberAtlas());
        // Looking down the world z axis from above: world x and z are the screen's x and y.
        camera = engine::GameObject::Create("Main Camera");
        camera->SetTag(engine::Camera::kMainCameraTag);
        camera->transform()->SetLocalPosition({0, 20, 0});
        camera->transform()->SetLocalEulerAngles({90, 0, 0});
        auto* cam = camera->AddComponent<engine::Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(12);
        using configrows::Rows;
        ASSERT_TRUE(Hotfix::MonsterConfig().Deserialize(Rows<Hotfix::MonsterDef>(
            {{{"ID", "1001"}, {"PreviewColor", "0.6|0.6|0.6"}}, {{"ID", "2001"}, {"PreviewColor", "1|0|0"}},
             {{"ID", "2002"}, {"PreviewColor", "1|0"}}})));
        auto asset = engine::LayoutAsset::Parse(kPanelsLayout, "GameWindowPanels");
        ASSERT_NE(asset, nullptr);
        window = engine::Layouts::Instantiate(*asset, TopRoot());
        ASSERT_NE(window, nullptr);
        Hotfix::GameModel::Instance();  // the battle window opens on a run that is there
    }
    void TearDown() override {
        Hotfix::GameModel::ResetForTests();
        Game::DamageReport::Dispose();
        ScreensFixture::TearDown();
    }
    engine::GameObject* Child(const char* path) const { return window->transform()->Find(path)->gameObject(); }

    engine::GameObject* window = nullptr;
    engine::GameObject* camera = nullptr;
};

}  // namespace gamepanelstest
