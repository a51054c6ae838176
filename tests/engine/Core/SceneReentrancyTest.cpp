// Game code calling back into the scene from inside callbacks: nothing may crash, leak or call a
// destroyed component.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FrameLoop/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Transform.h"
#include "support/EngineFixture.h"
#include "engine/support/Probe.h"

using namespace engine;
using enginetest::Probe;

namespace {

class SceneReentrancyTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Probe::s_log = &log;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Both statics outlive the fixture. The log pointer would dangle, and a callback left in
        // s_onAwake could still refer to this test's locals.
        Probe::s_log = nullptr;
        Probe::s_onAwake = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(SceneReentrancyTest, DestroyCallbacksThatDestroyCreateAndReparent) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    GameObject* other = GameObject::Create("Other");
    GameObject* bystander = GameObject::Create("Bystander");
    Ref<GameObject> otherRef(other), childRef(child);
    // These calls are made while child is being taken down under root. The second Probe would log
    // under the same name, Child, so the exact list of four entries at the end also shows that it
    // was not called.
    child->AddComponent<Probe>()->onDisable = [&](Probe& p) {
        DestroyImmediate(root);                          // the dying ancestor: already going
        p.gameObject()->AddComponent<Probe>();           // on a dying object: no calls, freed with it
        GameObject::Create("Orphan", child->transform());  // refused parent: made at the root
        bystander->transform()->SetParent(child->transform());  // refused: stays
    };
    // Asks for other while the frame's destroy pass is already running; the single frame below
    // must be enough for both.
    child->GetComponent<Probe>()->onDestroy = [&](Probe&) { Destroy(other); };
    Destroy(root);
    Application::RunFrame(0.01f);
    EXPECT_FALSE(childRef.Alive());
    EXPECT_FALSE(otherRef.Alive()) << "a destroy asked for during the destroy pass happens in it";
    EXPECT_NE(GameObject::Find("Orphan"), nullptr);
    EXPECT_EQ(bystander->transform()->Parent(), nullptr);
    EXPECT_THAT(log, ::testing::ElementsAre("Child:Awake", "Child:OnEnable", "Child:OnDisable", "Child:OnDestroy"));
}

TEST_F(SceneReentrancyTest, ActivationChangesInsideLifecycleCalls) {
    GameObject* go = GameObject::Create("G");
    GameObject* child = GameObject::Create("C", go->transform());
    Probe* pc = child->AddComponent<Probe>();
    // Set after AddComponent, whose own OnEnable has already run, so the hook first fires on
    // SetActive(true). That call then nests a SetActive(false), and C is disabled again before the
    // outer call returns.
    pc->onEnable = [&](Probe&) { go->SetActive(false); };
    log.clear();
    go->SetActive(false);
    go->SetActive(true);  // C's OnEnable turns the parent off again
    EXPECT_THAT(log, ::testing::ElementsAre("C:OnDisable", "C:OnEnable", "C:OnDisable"));
    EXPECT_FALSE(go->ActiveInHierarchy());
    EXPECT_FALSE(pc->IsActiveAndEnabled());
}

TEST_F(SceneReentrancyTest, SpawningAndDestroyingManyDuringUpdate) {
    GameObject* tpl = GameObject::Create("Bullet");
    tpl->AddComponent<Probe>();
    tpl->SetActive(false);
    std::vector<Ref<GameObject>> spawned;
    GameObject* gun = GameObject::Create("Gun");
    gun->AddComponent<Probe>()->onUpdate = [&](Probe&) {
        for (int i = 0; i < 20; ++i) {
            GameObject* b = Instantiate(tpl);
            b->SetActive(true);
            spawned.push_back(Ref<GameObject>(b));
        }
        // Goes over all but the newest 20. Adding 20 to i avoids subtracting from the unsigned
        // size, and the Ref test skips objects destroyed in earlier frames. Odd indexes go at the
        // end of the frame, even ones at once, so after ten frames 200 were spawned, 180 destroyed
        // and 20 are alive.
        for (size_t i = 0; i + 20 < spawned.size(); ++i)
            if (spawned[i]) (i % 2 ? Destroy(spawned[i].Get()) : DestroyImmediate(spawned[i].Get()));
    };
    for (int f = 0; f < 10; ++f) Application::RunFrame(0.02f);
    int alive = 0;
    for (auto& r : spawned) alive += r.Alive() ? 1 : 0;
    EXPECT_EQ(alive, 20);
    EXPECT_EQ(spawned.size(), 200u);
}

TEST_F(SceneReentrancyTest, UnloadCallbacksThatCreateObjectsDoNotLeaveThemBehind) {
    SceneManager::AddScene("Next", [] { return true; });
    int made = 0;
    GameObject::Create("Spawner")->AddComponent<Probe>()->onDestroy = [&](Probe&) {
        // Only the first Spawner's callback makes another object; the replacement's callback just
        // counts. The inner lambda refers to made in the test body, which is still alive when it
        // runs.
        if (made++ < 3) GameObject::Create("Spawner")->AddComponent<Probe>()->onDestroy = [&](Probe&) { ++made; };
    };
    ASSERT_TRUE(SceneManager::LoadScene("Next"));
    // The builder of Next makes nothing, so a root found here could only come from the unload
    // callbacks.
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0);
    EXPECT_EQ(GameObject::Find("Spawner"), nullptr);
}

TEST_F(SceneReentrancyTest, ResetWithKeptObjectsWhoseDestroyMakesMore) {
    GameObject* kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    // Late is made while Reset is already destroying objects, so the reset also has to clear what
    // its own callbacks add.
    kept->AddComponent<Probe>()->onDestroy = [](Probe&) { GameObject::Create("Late"); };
    Application::Reset();
    EXPECT_EQ(GameObject::Find("Late"), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0);
}

TEST_F(SceneReentrancyTest, InstantiateAnObjectThatIsBeingDestroyed) {
    GameObject* tpl = GameObject::Create("T");
    tpl->AddComponent<Probe>();
    // Only marks the template, which stays readable until the end of the frame. The mark is not
    // passed on, so the clone outlives the pass that frees tpl and gets its Update in that frame.
    Destroy(tpl);
    GameObject* copy = Instantiate(tpl);
    ASSERT_NE(copy, nullptr);
    Ref<GameObject> ref(copy);
    Application::RunFrame(0.02f);
    EXPECT_TRUE(ref.Alive()) << "the copy is a new object";
    EXPECT_THAT(log, ::testing::Contains("T(Clone):Update"));
}

}  // namespace
