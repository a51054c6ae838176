/*
 * Checks that SceneManager can load scenes held as content by name. The fixture installs a
 * provider that answers from an in-memory map and counts its calls, so a test can add scenes to
 * the map or prove that the provider was not asked. Loading then goes from the name to the
 * provider's bytes to a builder, which a test may replace.
 */
#include "engine/Content/ContentScenes.h"

#include <map>

#include <gtest/gtest.h>

#include "engine/Content/ContentTestSupport.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using engine::ContentScenes;
using engine::SceneManager;

class ContentScenesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ContentScenes::SetBuilder({});
        ContentScenes::Install([this](const std::string& name) -> std::optional<std::vector<uint8_t>> {
            ++asked;
            auto it = scenes.find(name);
            // No value means the name is unknown, which is how HasScene and LoadSceneAsync come to
            // refuse "Nowhere".
            if (it == scenes.end()) return std::nullopt;
            return std::vector<uint8_t>(it->second.begin(), it->second.end());
        });
    }
    void TearDown() override {
        // One test sets a builder that refers to its own locals, so it is cleared here before
        // anything can call it after they are gone.
        ContentScenes::SetBuilder({});
        EngineFixture::TearDown();
    }
    std::map<std::string, std::string> scenes{{"Main", R"({"roots":[{"name":"Camera"},{"name":"Canvas"}]})"},
                                              {"Broken", R"({"roots":[{"name":1}]})"}};
    int asked = 0;
};

TEST_F(ContentScenesTest, LoadsAContentSceneByNameWithProgress) {
    auto op = SceneManager::LoadSceneAsync("Main");
    ASSERT_FALSE(op->IsDone());
    engine::Application::RunFrame(0.016f);
    // One frame takes the load to half and the second finishes it, so progress reads 0.5 and then
    // 1.
    EXPECT_FLOAT_EQ(op->Progress(), 0.5f);
    engine::Application::RunFrame(0.016f);
    ASSERT_TRUE(op->Succeeded());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Main");
    EXPECT_NE(engine::GameObject::Find("Canvas"), nullptr);
}

TEST_F(ContentScenesTest, UnknownOrBrokenScenesFail) {
    contenttest::LogCapture log;
    EXPECT_FALSE(SceneManager::HasScene("Nowhere"));
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
    EXPECT_FALSE(SceneManager::LoadScene("Broken"));
    EXPECT_TRUE(log.Contains("ObjectTree: scene Broken"));
}

TEST_F(ContentScenesTest, CodeScenesComeFirstAndBuildersAreReplaceable) {
    SceneManager::AddScene("Main", [] {
        engine::GameObject::Create("FromCode");
        return true;
    });
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    EXPECT_NE(engine::GameObject::Find("FromCode"), nullptr);
    // The provider's map holds a "Main" too, so a count of zero shows the scene added in code was
    // chosen before the name reached it.
    EXPECT_EQ(asked, 0);

    std::string built;
    ContentScenes::SetBuilder([&](const std::string& name, std::span<const uint8_t> bytes) {
        built = name + ":" + std::to_string(bytes.size());
        return true;
    });
    scenes["Other"] = "xyz";
    ASSERT_TRUE(SceneManager::LoadScene("Other"));
    // "xyz" arrives as 3 bytes, giving "Other:3". It is not JSON, so success also shows that the
    // set builder took the default one's place.
    EXPECT_EQ(built, "Other:3");
}

TEST_F(ContentScenesTest, AWorldResetRemovesTheProvider) {
    EXPECT_TRUE(ContentScenes::IsInstalled());
    engine::Application::Reset();
    EXPECT_FALSE(ContentScenes::IsInstalled());
    EXPECT_FALSE(SceneManager::HasScene("Main"));
}

}  // namespace
