// The harness loader's layouts given as text: a layout stands in for its path and builds as a packed
// layout does; without a layout builder, or with a text the layout format refuses, nothing stands in.
#include "tools/battlesim/lib/FixedLatencyLoader.h"

#include <string>

#include "BaseLib/ResLoader/ResourceManager.h"
#include "Game/support/BattleFixture.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/LayoutContentLoader.h"
#include "support/LogCapture.h"

namespace {

using battlesim::BattleHarness;

class FixedLatencyLoaderTest : public battletest::BattleFixture {};

TEST_F(FixedLatencyLoaderTest, ALayoutTextStandsInForItsPathOnlyWhenItBuilds) {
    battlesim::FixedLatencyLoader* loader = BattleHarness::Loader();
    ASSERT_NE(loader, nullptr);
    const std::string path = "UI/Test/Empty.prefab";
    const std::string text = R"({"root": {"name": "Empty", "rect": "stretch", "children": [{"name": "Inner"}]}})";
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(loader->AddLayout(path, text)) << "no layout builder is registered yet";
        EXPECT_TRUE(log.CountErrors("no loader for its kind") > 0);
    }
    engine::InstallLayoutContentLoader();
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(loader->AddLayout(path, R"({"root": {"name": "Bad", "colour": 1}})"));
        EXPECT_TRUE(log.CountErrors("test/empty") > 0) << "the refusal names the layout";
    }
    EXPECT_FALSE(loader->AssetExists(path));

    ASSERT_TRUE(loader->AddLayout(path, text));
    EXPECT_TRUE(loader->AssetExists(path));
    engine::GameObject* made = BaseLib::ResourceManager::ConstructObjSync(path);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->transform()->IsRect());
    EXPECT_NE(made->transform()->Find("Inner"), nullptr);
    BaseLib::ResourceManager::CollectObj(made, true);
}

}  // namespace
