// The screens' figures over the built content (<build>/content): the figure template of a hero or a
// card put under a screen element by UIExtensions::AddHeroSpine, and a layout element that names its
// skeleton data, both get their data from the source the battle installs, the very data object the
// battle's models get.
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/ContentFolderFixture.h"
#include "BaseLib/ResLoader/BundleResLoader.h"
#include "BaseLib/UI/UIExtensions.h"
#include "Game/Manager/SkeletonResPool.h"
#include "Game/Unit/BattleComponents.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Core/RectTransform.h"
#include "engine/Platform/Paths.h"
#include "engine/UI/LayoutContentLoader.h"
#include "engine/UI/Layouts.h"
#include "support/LogCapture.h"

namespace {

using BaseLib::UIExtensions;
using engine::GameObject;
using engine::SkeletonAnimation;

class SkeletonResPoolFiguresTest : public contentfolder::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        const std::filesystem::path content = std::filesystem::path(engine::Paths::ExecutableDirectory()) / ".." / "content";
        ASSERT_TRUE(std::filesystem::exists(content / "Android/Ver.dis")) << "build the target \"content\"";
        BaseLib::AssetBundleConst::SetBuiltInFolder(content.lexically_normal().string());
        engine::InstallLayoutContentLoader();
        Game::RegisterBattleComponents();  // installs the skeleton-data source, as at start-up
        BaseLib::ResourceManager::SetLoader(std::make_shared<BaseLib::BundleResLoader>());
        ASSERT_TRUE(InitMgr(false));
        holder = engine::GameObject::CreateUI("spine")->GetComponent<engine::RectTransform>();
    }
    void TearDown() override {
        engine::Layouts::SetSource({});
        engine::SkeletonData::SetSource({});
        Game::SkeletonResPool::Release();
        ContentFixture::TearDown();
    }

    // The one figure AddHeroSpine left under the holder, nullptr when there is none.
    SkeletonAnimation* PlaceFigure(int32_t id) {
        auto add = UIExtensions::AddHeroSpine(holder, id);
        Await(add);
        engine::Application::RunFrames(1);
        if (holder->ChildCount() != 1) return nullptr;
        return holder->GetChild(0)->gameObject()->GetComponentInChildren<SkeletonAnimation>();
    }
    static std::string Current(const SkeletonAnimation* figure) {
        auto entry = figure->State()->GetCurrent(0);
        return entry ? entry->AnimationName() : std::string();
    }

    engine::RectTransform* holder = nullptr;
};

// Heroes of the hero screen, the role hero and cards: each has its own data and starts idle.
TEST_F(SkeletonResPoolFiguresTest, AFigureIsPlacedWithItsOwnDataAndPlaysIdle) {
    for (int32_t id : {201, 206, 2001, 301, 308}) {
        SCOPED_TRACE(id);
        SkeletonAnimation* figure = PlaceFigure(id);
        ASSERT_NE(figure, nullptr);
        const std::string name = std::to_string(id) + "_spine";
        ASSERT_NE(figure->Data(), nullptr);
        EXPECT_EQ(figure->Data(), Game::SkeletonResPool::Get(name));  // the battle's data object
        EXPECT_EQ(Current(figure), "idle");
        EXPECT_TRUE(figure->State()->GetCurrent(0)->Loop());
        EXPECT_TRUE(figure->HasAnimation("mask"));
    }
}

// What the screens ask of a figure after placing it: "mask", "appear" with its length, "idle_3".
TEST_F(SkeletonResPoolFiguresTest, TheScreensAnimationsPlayOnTrackZero) {
    SkeletonAnimation* figure = PlaceFigure(202);
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->State()->SetAnimation(0, "mask", true), nullptr);
    EXPECT_EQ(Current(figure), "mask");
    EXPECT_FLOAT_EQ(figure->GetAnimationDuration("appear"), 0.8f);
    ASSERT_NE(figure->State()->SetAnimation(0, "idle_3", true), nullptr);
    engine::Application::Advance(0.5);
    EXPECT_EQ(Current(figure), "idle_3");

    SkeletonAnimation* role = PlaceFigure(2001);  // replaces the hero's figure
    ASSERT_NE(role, nullptr);
    ASSERT_NE(role->State()->SetAnimation(0, "idle_weapon_2", false), nullptr);
    EXPECT_FLOAT_EQ(role->GetAnimationDuration("idle_weapon_2"), 1.367f);
}

TEST_F(SkeletonResPoolFiguresTest, AnUnknownIdIsLoggedAndLeavesTheParentEmpty) {
    GameObject::CreateUI("old", holder);
    BaseLibTest::LogCapture log;
    EXPECT_EQ(PlaceFigure(4242), nullptr);
    EXPECT_EQ(holder->ChildCount(), 0);
    EXPECT_TRUE(log.Contains("Hero/4242_spine.prefab"));
}

// A layout element naming its data gets it when it wakes; a name with no data is logged and the
// figure plays nothing.
TEST_F(SkeletonResPoolFiguresTest, ALayoutNamedSkeletonResolves) {
    engine::Layouts::SetSource([](const std::string& name) -> std::optional<std::string> {
        const char* data = name == "Test/Known" ? "303_spine" : "nobody_spine";
        return std::string(R"({"root": {"name": "figure", "components": [{"type": "SkeletonAnimation", "fields":
               {"skeletonDataName": ")") + data + R"(", "startingAnimation": "appear", "loop": false}}]}})";
    });
    GameObject* known = engine::Layouts::Instantiate("Test/Known");
    ASSERT_NE(known, nullptr);
    auto* figure = known->GetComponent<SkeletonAnimation>();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->Data(), Game::SkeletonResPool::Get("303_spine"));
    EXPECT_EQ(Current(figure), "appear");

    BaseLibTest::LogCapture log;
    GameObject* unknown = engine::Layouts::Instantiate("Test/Unknown");
    ASSERT_NE(unknown, nullptr);
    auto* none = unknown->GetComponent<SkeletonAnimation>();
    EXPECT_EQ(none->Data(), nullptr);
    EXPECT_TRUE(log.Contains("nobody_spine"));
    EXPECT_EQ(none->State()->SetAnimation(0, "idle", true), nullptr);
    engine::Application::RunFrames(2);
    EXPECT_EQ(Current(none), "");
}

}  // namespace
