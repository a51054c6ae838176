/*
 * Checks how JSON text becomes game objects, either as a single tree or as the roots of a scene.
 * Good input is compared value by value with the objects made. Bad input must give null or false,
 * log the reason and leave no object behind, even when part of the tree was valid. The active
 * scene's root count is the measure of what was left.
 */
#include "engine/Content/ObjectTree.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Content/AssetTestSupport.h"
#include "engine/Content/ContentTestSupport.h"
#include "engine/Core/RectTransform.h"
#include "engine/Core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using assettest::Probe;
using engine::GameObject;
using engine::ObjectTree;

class ObjectTreeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::ComponentRegistry::Register<Probe>("AssetTestProbe");
        // The count is static and would carry over from an earlier test.
        Probe::awakes = 0;
    }
    int RootCount() { return engine::SceneManager::ActiveScene().RootCount(); }
};

TEST_F(ObjectTreeTest, BuildsObjectsWithTheirValuesComponentsAndChildren) {
    GameObject* go = ObjectTree::Build(R"({
        "name": "Hero", "layer": 3, "tag": "Player", "position": [1, 2, 3], "scale": [2, 2, 2],
        "eulerAngles": [0, 90, 0], "components": ["AssetTestProbe"],
        "children": [{"name": "Body", "active": false}, {"name": "Panel", "ui": true}]})",
                                       nullptr, "test");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Name(), "Hero");
    EXPECT_EQ(go->Layer(), 3);
    EXPECT_EQ(go->Tag(), "Player");
    EXPECT_FLOAT_EQ(go->transform()->LocalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(go->transform()->LocalScale().x, 2.0f);
    EXPECT_NEAR(go->transform()->LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NE(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(Probe::awakes, 1);  // woke once the whole tree was made
    ASSERT_EQ(go->transform()->ChildCount(), 2);
    EXPECT_FALSE(go->transform()->Find("Body")->gameObject()->ActiveSelf());
    EXPECT_TRUE(go->transform()->Find("Panel")->IsRect());
}

TEST_F(ObjectTreeTest, BadTreesBuildNothing) {
    // Wraps an empty object in kMaxDepth + 1 levels of "children". With a limit of 2 that would be
    // three wrappers around {}, so the text passes the limit while staying valid JSON, and only
    // the depth check can refuse it.
    const std::string deep = [] {
        std::string s;
        for (int i = 0; i < ObjectTree::kMaxDepth + 1; ++i) s += R"({"children":[)";
        s += "{}";
        for (int i = 0; i < ObjectTree::kMaxDepth + 1; ++i) s += "]}";
        return s;
    }();
    // Each case pairs a faulty text with a piece of the message it must log; "what" names the case
    // when a check fails.
    const struct {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"not json", "{", "not JSON text"},
        {"not an object", "[1]", "not a JSON object"},
        {"name of wrong type", R"({"name": 3})", "\"name\" is not a text"},
        {"bad vector", R"({"position": [1, 2]})", "\"position\" is not a list of 3 numbers"},
        {"layer out of range", R"({"layer": 32})", "\"layer\""},
        {"unknown component", R"({"name":"A","children":[{"components":["NoSuchType"]}]})", "is not a registered type"},
        {"children not a list", R"({"children": {}})", "\"children\" is not a list"},
        {"too deep", deep, "nested deeper"},
    };
    for (const auto& c : cases) {
        // A capture made anew for each case keeps a message from an earlier one from satisfying
        // this check.
        contenttest::LogCapture log;
        EXPECT_EQ(ObjectTree::Build(c.text, nullptr, "tpl"), nullptr) << c.what;
        EXPECT_TRUE(log.Contains("ObjectTree: tpl: ") && log.Contains(c.logged)) << c.what << ": " << log.All();
        // Destroyed objects may stay until the end of the frame, so one is run before the roots
        // are counted.
        engine::Application::RunFrame(0.016f);
        // In the unknown component case the parent "A" is valid and only its child fails, so zero
        // roots means the whole tree was dropped.
        EXPECT_EQ(RootCount(), 0) << c.what;
    }
    EXPECT_EQ(Probe::awakes, 0);
}

TEST_F(ObjectTreeTest, ScenesMakeTheirRootsOrNothing) {
    // Empty text is accepted as a scene without roots, and adds nothing to the count of 2 checked
    // below.
    EXPECT_TRUE(ObjectTree::BuildScene("", "empty"));
    EXPECT_TRUE(ObjectTree::BuildScene(R"({"roots": [{"name": "Camera"}, {"name": "Canvas", "ui": true}]})", "s"));
    EXPECT_EQ(RootCount(), 2);
    // The first root is valid and the second has a number for a name, so the failure comes part
    // way through the list.
    EXPECT_FALSE(ObjectTree::BuildScene(R"({"roots": [{"name": "A"}, {"name": 5}]})", "s"));
    engine::Application::RunFrame(0.016f);
    EXPECT_EQ(RootCount(), 2);  // the half-made scene's roots are gone
    EXPECT_FALSE(ObjectTree::BuildScene(R"([])", "s"));
    EXPECT_FALSE(ObjectTree::BuildScene(R"({"roots": 1})", "s"));
}

}  // namespace
