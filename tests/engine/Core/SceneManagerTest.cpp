/*
 * Tests how one scene replaces another: directly, over several frames, through a provider, and
 * from inside a running update. The fixture registers two scene builders, each making one object
 * with a Probe, and the probes write their lifecycle calls to a log reached through a static
 * pointer. A load destroys the old roots and runs the builder for the new active scene, while
 * objects given to DontDestroyOnLoad live on in a scene of their own. The order of log entries and
 * the count of builder runs show when the switch took place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/FrameLoop/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Transform.h"
#include "support/EngineFixture.h"
#include "engine/support/Probe.h"

using namespace engine;
using enginetest::LogCapture;
using enginetest::Probe;

namespace {

class SceneManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Probe::s_log = &log;
        for (const char* name : {"Login", "Home"}) {
            std::string n = name;
            // n is captured by value because the builder runs after this loop's string is gone.
            // this is captured for the counter, so the builder may only run while the fixture
            // exists.
            SceneManager::AddScene(n, [this, n] {
                ++built[n];
                GameObject* root = GameObject::Create(n + "Root");
                GameObject::Create(n + "Child", root->transform());
                GameObject::Create(n + "Second")->AddComponent<Probe>();
                return true;
            });
        }
    }
    void TearDown() override {
        // The base tears down first, while probes that are still called can write to log. The
        // static pointer is cleared afterwards, as it would otherwise outlive the log it points
        // to.
        EngineFixture::TearDown();
        Probe::s_log = nullptr;
    }
    static std::vector<std::string> RootNames() {
        std::vector<std::string> out;
        for (GameObject* go : SceneManager::ActiveScene().GetRootGameObjects()) out.push_back(go->Name());
        return out;
    }
    std::map<std::string, int> built;
    std::vector<std::string> log;
};

TEST_F(SceneManagerTest, SingleLoadReplacesRootsButKeepsDontDestroyOnLoadObjects) {
    GameObject* before = GameObject::Create("Before");
    GameObject* kept = GameObject::Create("Kept");
    GameObject* keptChild = GameObject::Create("KeptChild", kept->transform());
    DontDestroyOnLoad(kept);
    Ref<GameObject> beforeRef(before);
    // A Scene is a handle, so it can still be asked after its scene is unloaded; IsLoaded then
    // answers false.
    Scene start = SceneManager::ActiveScene();
    EXPECT_EQ(start.Name(), "");

    ASSERT_TRUE(SceneManager::LoadScene("Login"));
    EXPECT_FALSE(beforeRef.Alive()) << "single mode destroys the old roots";
    EXPECT_FALSE(start.IsLoaded());
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Login");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"LoginRoot", "LoginSecond"}));
    EXPECT_EQ(GameObject::Find("Kept"), kept);
    EXPECT_EQ(GameObject::Find("KeptChild"), keptChild);
    EXPECT_EQ(kept->GetScene().Name(), "DontDestroyOnLoad");

    Ref<GameObject> loginRoot(GameObject::Find("LoginRoot"));
    ASSERT_TRUE(SceneManager::LoadScene("Home"));
    EXPECT_FALSE(loginRoot.Alive());
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"HomeRoot", "HomeSecond"}));
    EXPECT_THAT(log, ::testing::ElementsAre("LoginSecond:Awake", "LoginSecond:OnEnable", "LoginSecond:OnDisable",
                                            "LoginSecond:OnDestroy", "HomeSecond:Awake", "HomeSecond:OnEnable"))
        << "the old scene is gone before the new one is made";
    EXPECT_TRUE(kept->ActiveInHierarchy());
}

// The two failures leave different states. An unknown name is noticed before anything is unloaded,
// so Login stays. A builder can report failure only once it runs, when the switch has been made,
// so the active scene is Broken although the load returns false.
TEST_F(SceneManagerTest, UnknownSceneOrFailingBuilder) {
    LogCapture logs;
    ASSERT_TRUE(SceneManager::LoadScene("Login"));
    EXPECT_FALSE(SceneManager::HasScene("Nowhere"));
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Login") << "an unknown name leaves the scene as it is";
    EXPECT_NE(GameObject::Find("LoginRoot"), nullptr);
    EXPECT_TRUE(logs.Contains("'Nowhere' is not known"));

    SceneManager::AddScene("Broken", [] {
        GameObject::Create("Partial");
        return false;
    });
    EXPECT_FALSE(SceneManager::LoadScene("Broken"));
    EXPECT_TRUE(logs.Contains("'Broken' failed to build"));
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Broken");
}

TEST_F(SceneManagerTest, ProviderServesNamesNotRegistered) {
    std::vector<std::string> asked;
    // The provider is asked for names that AddScene doesn't know, and returns an empty builder for
    // a scene it doesn't have either. The return type is spelled out because {} and the lambda
    // would not deduce to one type.
    SceneManager::SetSceneProvider([&](const std::string& name) -> SceneManager::SceneBuilder {
        asked.push_back(name);
        if (name != "FromContent") return {};
        return [] {
            GameObject::Create("ContentRoot");
            return true;
        };
    });
    EXPECT_TRUE(SceneManager::LoadScene("Login")) << "registered names first";
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(SceneManager::LoadScene("FromContent"));
    EXPECT_NE(GameObject::Find("ContentRoot"), nullptr);
    EXPECT_FALSE(SceneManager::LoadScene("Other"));
    EXPECT_EQ(asked, (std::vector<std::string>{"FromContent", "Other"}));
}

// The operation takes two frames: the first moves progress to 0.5 with the old scene intact, the
// second makes the switch, sets 1 and runs the callback. Code in between can go on using the old
// objects.
TEST_F(SceneManagerTest, AsyncLoadCompletesOverFramesWithProgressAndCallbacks) {
    GameObject* old = GameObject::Create("Old");
    Ref<GameObject> oldRef(old);
    auto op = SceneManager::LoadSceneAsync("Home");
    ASSERT_NE(op, nullptr);
    std::vector<float> seen;
    int calls = 0;
    op->OnCompleted([&](AsyncOperation& o) {
        ++calls;
        seen.push_back(o.Progress());
        EXPECT_NE(GameObject::Find("HomeRoot"), nullptr) << "the scene is there when the callback runs";
    });
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(op->Progress(), 0.0f);
    EXPECT_EQ(built["Home"], 0) << "nothing happens in the calling frame";
    Application::RunFrame(0.016f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(op->Progress(), 0.5f);
    EXPECT_TRUE(oldRef.Alive());
    Application::RunFrame(0.016f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Succeeded());
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(oldRef.Alive());
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Home");
    // The new scene's components start in the frame of the switch.
    EXPECT_THAT(log, ::testing::Contains("HomeSecond:Start"));

    int late = 0;
    op->OnCompleted([&](AsyncOperation&) { ++late; });
    EXPECT_EQ(late, 1) << "a callback added after completion runs at once";
    Application::RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(built["Home"], 1);
}

TEST_F(SceneManagerTest, AsyncLoadOfUnknownSceneFailsAtOnce) {
    LogCapture logs;
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    // Failure comes back as a finished operation and not as null, so the caller learns of it
    // through Succeeded.
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
    EXPECT_TRUE(logs.Contains("'Nowhere' is not known"));
}

TEST_F(SceneManagerTest, LoadFromInsideAnUpdateIsSafe) {
    GameObject* loader = GameObject::Create("Loader");
    Probe* p = loader->AddComponent<Probe>();
    // Loader replaces the very scene it lives in from within its own Update, so the frame has to
    // go on after the component it is calling has lost its scene.
    p->onUpdate = [](Probe&) { SceneManager::LoadScene("Login"); };
    GameObject::Create("After")->AddComponent<Probe>();
    Application::RunFrame(0.016f);
    // Limits the checks below to the second frame, in which components of the replaced scene must
    // get no calls.
    log.clear();
    Application::RunFrame(0.016f);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Login");
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("After:Update")));
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("Loader:LateUpdate")));
}

TEST_F(SceneManagerTest, DontDestroyOnLoadNeedsARootObject) {
    LogCapture logs;
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    // The refusal leaves the child where it is; the single kept root counted at the end is its
    // parent, moved by the component overload.
    DontDestroyOnLoad(child);
    EXPECT_TRUE(logs.Contains("only works for root objects"));
    DontDestroyOnLoad(root->AddComponent<Probe>());  // a component keeps its object
    EXPECT_EQ(root->GetScene(), SceneManager::KeptScene());
    EXPECT_EQ(SceneManager::KeptScene().RootCount(), 1);
}

}  // namespace
