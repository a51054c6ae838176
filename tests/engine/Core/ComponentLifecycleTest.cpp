/*
 * Pins down when components receive their hooks: on activation, in each frame's passes, on
 * destruction and on application events. Probe components write "name:hook" entries to the
 * fixture's log, and a test acts, runs a frame and compares what Take returns with the exact
 * expected order. Much of this rests on timing: Awake and OnEnable come inside the call that
 * causes them, Start waits for a frame, and Destroy takes effect at the end of the frame. The last
 * test uses types that declare only some hooks, to check which passes list them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/FrameLoop/Application.h"
#include "engine/Core/ComponentT.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneWorld.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "support/EngineFixture.h"
#include "engine/support/Probe.h"

using namespace engine;
using enginetest::LogCapture;
using enginetest::Probe;
using enginetest::Probe2;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Shares one log among all probes through static pointers, so entries from different objects keep
// their true relative order.
class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Probe::s_log = &log;
        Probe2::s_log = &log;
        Probe::s_onAwake = nullptr;
    }
    void TearDown() override {
        // The base tear-down runs first, while the probes' log pointers are still set, so any hook
        // it causes has somewhere to write. Clearing them afterwards keeps later probes from
        // writing to a dead fixture's log.
        EngineFixture::TearDown();
        Probe::s_log = nullptr;
        Probe2::s_log = nullptr;
        Probe::s_onAwake = nullptr;
    }
    // The entries logged since the last call.
    std::vector<std::string> Take() {
        // The log is never cleared; only the read position moves. With 2 entries already taken and
        // 6 in the log, this returns the last 4 and sets taken to 6.
        std::vector<std::string> out(log.begin() + static_cast<std::ptrdiff_t>(taken), log.end());
        taken = log.size();
        return out;
    }
    static void Frame() { Application::RunFrame(0.02f); }  // exactly one physics step

    std::vector<std::string> log;
    size_t taken = 0;
};

TEST_F(LifecycleTest, OrderOfCallsThroughActivationChanges) {
    // These are declared outside the table because the first step fills them in and the later
    // steps use them by reference.
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    Probe* p = nullptr;
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    // The steps depend on each other: each one starts from the state the previous one left, so
    // they can't be reordered or run alone.
    std::vector<Step> steps = {
        {"add to an active object: Awake and OnEnable inside AddComponent",
         [&] {
             parent = GameObject::Create("P");
             child = GameObject::Create("C", parent->transform());
             p = child->AddComponent<Probe>();
         },
         {"C:Awake", "C:OnEnable"}},
        {"first frame: Start before the first step and update",
         [&] { Frame(); },
         {"C:Start", "C:FixedUpdate", "C:Update", "C:LateUpdate"}},
        {"second frame: no second Start", [&] { Frame(); }, {"C:FixedUpdate", "C:Update", "C:LateUpdate"}},
        {"parent deactivated: OnDisable at once", [&] { parent->SetActive(false); }, {"C:OnDisable"}},
        {"inactive: no calls", [&] { Frame(); }, {}},
        {"own flag off under an inactive parent: nothing", [&] { child->SetActive(false); }, {}},
        {"parent on while the own flag is off: nothing", [&] { parent->SetActive(true); }, {}},
        {"own flag on: OnEnable, no second Awake", [&] { child->SetActive(true); }, {"C:OnEnable"}},
        {"component disabled", [&] { p->SetEnabled(false); }, {"C:OnDisable"}},
        {"disabled: no calls", [&] { Frame(); }, {}},
        {"enabled again", [&] { p->SetEnabled(true); }, {"C:OnEnable"}},
        {"setting the same flag twice: nothing",
         [&] {
             p->SetEnabled(true);
             child->SetActive(true);
         },
         {}},
        {"destroy: nothing until the end of the frame", [&] { Destroy(child); }, {}},
        {"end of frame: no updates after Destroy, then OnDisable and OnDestroy",
         [&] { Frame(); },
         {"C:OnDisable", "C:OnDestroy"}},
        {"destroyed: no calls", [&] { Frame(); }, {}},
    };
    for (auto& s : steps) {
        s.act();
        // Compares the whole list in order, so an extra call fails a step just as a missing one
        // does.
        EXPECT_THAT(Take(), ElementsAreArray(s.expected)) << s.what;
    }
}

// A node hidden and shown again with its model (a pooled unit parked and revived): the model's own
// flag set while the node is hidden is kept and calls nothing, and it decides what the model does
// when the node comes back; the node itself, with nothing but its transform, follows its own flag.
TEST_F(LifecycleTest, OwnFlagUnderAnInactiveParentIsKeptForItsReturn) {
    GameObject* node = GameObject::Create("N");
    GameObject* model = GameObject::Create("M", node->transform());
    GameObject* part = GameObject::Create("P", model->transform());
    model->AddComponent<Probe>();
    part->AddComponent<Probe>();
    // Drops the Awake and OnEnable entries from the set-up, so that the first step sees only its
    // own calls.
    Take();
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expected;
        bool modelActive;
    };
    const Step steps[] = {
        {"node hidden", [&] { node->SetActive(false); }, {"M:OnDisable", "P:OnDisable"}, false},
        {"model hidden inside it: nothing", [&] { model->SetActive(false); }, {}, false},
        {"node shown: the model stays hidden", [&] { node->SetActive(true); }, {}, false},
        {"model shown", [&] { model->SetActive(true); }, {"M:OnEnable", "P:OnEnable"}, true},
        {"node hidden again", [&] { node->SetActive(false); }, {"M:OnDisable", "P:OnDisable"}, false},
        {"model off and on inside it: nothing",
         [&] {
             model->SetActive(false);
             model->SetActive(true);
         },
         {},
         false},
        {"node shown: the model comes with it", [&] { node->SetActive(true); }, {"M:OnEnable", "P:OnEnable"}, true},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_THAT(Take(), ElementsAreArray(s.expected)) << s.what;
        // The node has no parent, so its state in the hierarchy must always equal its own flag.
        EXPECT_EQ(node->ActiveInHierarchy(), node->ActiveSelf()) << s.what;
        EXPECT_EQ(model->ActiveInHierarchy(), s.modelActive) << s.what;
        // The part's own flag is never touched, so it simply follows the model.
        EXPECT_EQ(part->ActiveInHierarchy(), s.modelActive) << s.what;
    }
    DestroyImmediate(node);
}

TEST_F(LifecycleTest, InactiveObjectAwakesAtFirstActivationAndDisabledComponentStartsWhenEnabled) {
    GameObject* go = GameObject::Create("G");
    go->SetActive(false);
    // Adding to an inactive object calls nothing at all; Awake is put off until the object is
    // first activated.
    Probe* p = go->AddComponent<Probe>();
    EXPECT_THAT(Take(), IsEmpty());
    Frame();
    EXPECT_THAT(Take(), IsEmpty());

    // Disabled before the activation, so that Awake can be seen without the OnEnable that would
    // otherwise follow it.
    p->SetEnabled(false);
    go->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("G:Awake")) << "Awake runs even for a disabled component";
    Frame();
    EXPECT_THAT(Take(), IsEmpty()) << "no Start while disabled";
    p->SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("G:OnEnable"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("G:Start", "G:FixedUpdate", "G:Update", "G:LateUpdate"));
}

TEST_F(LifecycleTest, ObjectNeverActiveGetsNoOnDestroy) {
    GameObject* go = GameObject::Create("G");
    go->SetActive(false);
    go->AddComponent<Probe>();
    // OnDestroy is paired with Awake: a component that never woke is destroyed silently.
    DestroyImmediate(go);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(LifecycleTest, ComponentsAreCalledInObjectCreationOrderThenAdditionOrder) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // B gets its component first although A was created first, so the expected order can come only
    // from the order of the objects.
    b->AddComponent<Probe>();
    a->AddComponent<Probe>();
    a->AddComponent<Probe2>()->suffix = "2";
    Take();
    // So short a frame leaves FixedUpdate out of the log. Starts come first for all components,
    // then each pass goes through every object before the next pass begins.
    Application::RunFrame(0.001f);  // no physics step
    EXPECT_THAT(Take(), ElementsAre("A:Start", "A2:Start", "B:Start", "A:Update", "A2:Update", "B:Update",
                                    "A:LateUpdate", "A2:LateUpdate", "B:LateUpdate"));
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstPhysicsStep) {
    GameObject::Create("G")->AddComponent<Probe>();
    Take();
    // This is two and a half times the 0.02 that Frame uses for one step, so two whole steps run
    // and the remainder causes none.
    Application::RunFrame(0.05f);  // two steps
    EXPECT_THAT(Take(), ElementsAre("G:Start", "G:FixedUpdate", "G:FixedUpdate", "G:Update", "G:LateUpdate"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameAndDestroyedOneGetsNoMoreCalls) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Probe* pa = a->AddComponent<Probe>();
    Probe* pb = b->AddComponent<Probe>();
    // Taken before the component is destroyed, so its end can be checked without touching the dead
    // pointer.
    Ref<Probe> refB(pb);
    Frame();
    Take();
    Probe2* added = nullptr;
    // A's update changes the set of components while the pass is still going through it: it adds
    // one to A and destroys B's, which is due next.
    pa->onUpdate = [&](Probe& self) {
        added = self.gameObject()->AddComponent<Probe2>();
        // Set only after AddComponent has returned, so Awake and OnEnable are logged as plain "A"
        // and later calls as "A+".
        added->suffix = "+";
        Destroy(pb);
        self.onUpdate = nullptr;
    };
    Frame();
    EXPECT_THAT(Take(), ElementsAre("A:FixedUpdate", "B:FixedUpdate", "A:Update", "A:Awake", "A:OnEnable",
                                    "A:LateUpdate", "B:OnDisable", "B:OnDestroy"))
        << "B gets no calls after its Destroy; the new component waits for the next frame";
    EXPECT_FALSE(refB.Alive());
    Frame();
    EXPECT_THAT(Take(), ElementsAre("A+:Start", "A:FixedUpdate", "A+:FixedUpdate", "A:Update", "A+:Update",
                                    "A:LateUpdate", "A+:LateUpdate"));
}

// Removes an object and a component that the running Update pass has yet to reach. The pass must
// skip both and still reach O3 behind them.
TEST_F(LifecycleTest, DestroyImmediateOfLaterComponentsDuringUpdateIsSafe) {
    std::vector<GameObject*> objs;
    std::vector<Probe*> probes;
    for (int i = 0; i < 4; ++i) {
        objs.push_back(GameObject::Create("O" + std::to_string(i)));
        probes.push_back(objs.back()->AddComponent<Probe>());
    }
    Frame();
    Take();
    probes[0]->onUpdate = [&](Probe&) {
        DestroyImmediate(objs[2]);
        // Only the component goes here, not its object, which is why objs[1] can still be asked
        // for a Probe at the end while objs[2] can't be used.
        DestroyImmediate(probes[1]);
        probes[0]->onUpdate = nullptr;
    };
    Application::RunFrame(0.001f);
    // The OnDisable and OnDestroy entries stand inside the update, in the order of the two calls,
    // because DestroyImmediate does not wait for the end of the frame.
    EXPECT_THAT(Take(), ElementsAre("O0:Update", "O2:OnDisable", "O2:OnDestroy", "O1:OnDisable", "O1:OnDestroy",
                                    "O3:Update", "O0:LateUpdate", "O3:LateUpdate"));
    EXPECT_EQ(objs[1]->GetComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, ComponentDestroyingItselfInAwakeIsNotReturned) {
    // The hook is static because Awake runs inside AddComponent, before the caller has a pointer
    // on which to set anything.
    Probe::s_onAwake = [](Probe& p) { DestroyImmediate(&p); };
    GameObject* go = GameObject::Create("G");
    EXPECT_EQ(go->AddComponent<Probe>(), nullptr);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    // It was never enabled, so neither OnEnable nor OnDisable appears, but having woken it does
    // get OnDestroy.
    EXPECT_THAT(Take(), ElementsAre("G:Awake", "G:OnDestroy"));
}

TEST_F(LifecycleTest, DestroyingParentDestroysSubtreeAndChildComponents) {
    GameObject* root = GameObject::Create("R");
    GameObject* mid = GameObject::Create("M", root->transform());
    GameObject* leaf = GameObject::Create("L", mid->transform());
    root->AddComponent<Probe>();
    leaf->AddComponent<Probe>();
    Ref<GameObject> leafRef(leaf);
    Ref<Transform> midT(mid->transform());
    Take();
    // Marks the whole subtree but frees nothing yet, so leaf may still be used until the frame
    // below has run.
    Destroy(root);
    EXPECT_TRUE(leafRef.Alive());
    EXPECT_TRUE(leaf->IsBeingDestroyed()) << "the subtree is marked at once";
    Application::RunFrame(0.001f);
    // OnDisable reaches the whole subtree before the first OnDestroy, so no object is torn down
    // while another is still enabled. M has no probe and logs nothing.
    EXPECT_THAT(Take(), ElementsAre("R:OnDisable", "L:OnDisable", "R:OnDestroy", "L:OnDestroy"));
    EXPECT_FALSE(leafRef.Alive());
    EXPECT_FALSE(midT.Alive());
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0);
}

TEST_F(LifecycleTest, ChildMovedOutOfADestroyedParentSurvives) {
    GameObject* doomed = GameObject::Create("D");
    GameObject* child = GameObject::Create("C", doomed->transform());
    child->AddComponent<Probe>();
    Frame();
    Take();
    Destroy(doomed);
    // The move comes after Destroy has marked the subtree but before the frame ends, and it is
    // enough to save the child, which even gets its calls in that same frame.
    child->transform()->SetParent(nullptr);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("C:FixedUpdate", "C:Update", "C:LateUpdate"));
    EXPECT_FALSE(child->IsDestroyed());
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndOthersStillRun) {
    LogCapture logs;
    GameObject* a = GameObject::Create("A");
    // A was created first, so its hook throws before B's turn. B's entry shows that the exception
    // did not end the pass.
    a->AddComponent<Probe>()->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    GameObject::Create("B")->AddComponent<Probe>();
    Application::RunFrame(0.001f);
    EXPECT_TRUE(logs.Contains("Update of 'A' threw: boom"));
    EXPECT_THAT(log, ::testing::Contains("B:Update"));
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveEnabledComponentsOnChange) {
    GameObject::Create("On")->AddComponent<Probe>();
    GameObject::Create("Off")->AddComponent<Probe>()->SetEnabled(false);
    GameObject* inactive = GameObject::Create("Inactive");
    inactive->AddComponent<Probe>();
    inactive->SetActive(false);
    Take();
    // The cases run in order on shared application state. A repeated SetPaused(true) or Quit
    // changes nothing and so must send nothing.
    struct Case {
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        {[] { Application::SetPaused(true); }, {"On:Pause(true)"}},
        {[] { Application::SetPaused(true); }, {}},
        {[] { Application::SetPaused(false); }, {"On:Pause(false)"}},
        {[] { Application::SetFocus(false); }, {"On:Focus(false)"}},
        {[] { Application::SetFocus(true); }, {"On:Focus(true)"}},
        {[] { Application::Quit(); }, {"On:Quit"}},
        {[] { Application::Quit(); }, {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        cases[i].act();
        EXPECT_THAT(Take(), ElementsAreArray(cases[i].expected)) << "case " << i;
    }
    EXPECT_TRUE(Application::IsQuitting());
}

// A forwarding component as start-up code would use it: its Awake keeps its object across scene
// loads; the first-frame hook comes before the first frame and step.
TEST_F(LifecycleTest, KeptForwardingObjectSurvivesSceneLoadsAndStartsBeforeFirstStep) {
    // Awake moves the object to the kept scene, so it is already there when AddComponent returns.
    Probe::s_onAwake = [](Probe& p) { DontDestroyOnLoad(p.gameObject()); };
    SceneManager::AddScene("Other", [] {
        GameObject::Create("SceneObject");
        return true;
    });
    GameObject* forwarder = GameObject::Create("Forwarder");
    forwarder->AddComponent<Probe>();
    EXPECT_THAT(Take(), ElementsAre("Forwarder:Awake", "Forwarder:OnEnable"));
    EXPECT_EQ(forwarder->GetScene(), SceneManager::KeptScene());
    ASSERT_TRUE(SceneManager::LoadScene("Other"));
    Frame();
    // Start appears once and after the load, since no frame ran before it. SceneObject has no
    // probe and adds no entries.
    EXPECT_THAT(Take(), ElementsAre("Forwarder:Start", "Forwarder:FixedUpdate", "Forwarder:Update",
                                    "Forwarder:LateUpdate"));
    ASSERT_TRUE(SceneManager::LoadScene("Other"));
    // The same pointer after a second load shows that the object was kept, not made again.
    EXPECT_EQ(GameObject::Find("Forwarder"), forwarder);
}

// Components whose types declare only some frame hooks, in every way a type can declare them.
std::vector<std::string>* g_hookLog = nullptr;
// Writes through g_hookLog without checking it, so a test must set it before any of these
// components can get a call.
void LogHook(const Component* c, const char* hook) { g_hookLog->push_back(c->gameObject()->Name() + ":" + hook); }

// This type and the next two declare their hook as protected, public and private, because a hook
// must be found whatever its access.
class UpdateOnly : public ComponentT<UpdateOnly> {
protected:
    void Update() override { LogHook(this, "Update"); }
};
class PublicFixed : public ComponentT<PublicFixed> {
public:
    void FixedUpdate() override { LogHook(this, "FixedUpdate"); }
};
class PrivateLate : public ComponentT<PrivateLate> {
private:
    void LateUpdate() override { LogHook(this, "LateUpdate"); }
};
class StartOnly : public ComponentT<StartOnly> {
protected:
    void Start() override { LogHook(this, "Start"); }
};
class ExtendedUpdate : public ComponentT<ExtendedUpdate, UpdateOnly> {};  // inherits Update
class PlainSubclass : public UpdateOnly {                                  // not through ComponentT
protected:
    void LateUpdate() override { LogHook(this, "LateUpdate"); }
};
class UpdateHook : public ComponentT<UpdateHook> {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // The callable is moved out and the member emptied before the call, so it runs in one
        // frame only and stays alive until it returns.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

TEST_F(LifecycleTest, PassesCallOnlyDeclaredHooksInTheUsualOrder) {
    g_hookLog = &log;
    using Pass = SceneWorld::FramePass;
    SceneWorld& w = SceneWorld::Get();
    auto counts = [&w] {
        return std::vector<size_t>{w.PassListedCount(Pass::FixedUpdate), w.PassListedCount(Pass::Update),
                                   w.PassListedCount(Pass::LateUpdate), w.ListedComponentCount()};
    };
    GameObject* a = GameObject::Create("A");
    a->AddComponent<StartOnly>();
    a->AddComponent<PrivateLate>();
    a->AddComponent<UpdateOnly>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<PlainSubclass>();
    b->AddComponent<PublicFixed>();
    GameObject* c = GameObject::Create("C");
    c->AddComponent<ExtendedUpdate>();
    // Handed over by pointer: its type is not known here, every pass lists it (it logs nothing).
    c->AddComponent(std::unique_ptr<Component>(new StartOnly()));
    // Of the 7 components, FixedUpdate lists PublicFixed and the one handed over by pointer (2).
    // Update lists UpdateOnly, PlainSubclass, ExtendedUpdate and the pointer one (4). LateUpdate
    // lists PrivateLate, PlainSubclass and the pointer one (3).
    EXPECT_EQ(counts(), (std::vector<size_t>{2, 4, 3, 7}));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("A:Start", "C:Start", "B:FixedUpdate", "A:Update", "B:Update", "C:Update",
                                    "A:LateUpdate", "B:LateUpdate"));

    // Added during a pass (late only, on an earlier object) and removed during one: as for any type.
    b->GetComponent<PublicFixed>()->SetEnabled(false);
    UpdateOnly* cu = c->GetComponent<ExtendedUpdate>();
    a->AddComponent<UpdateHook>()->onUpdate = [&] {
        GameObject::Create("D")->AddComponent<PrivateLate>();
        a->AddComponent<PrivateLate>();
        Destroy(cu);
    };
    Frame();
    // C's update is missing because it was destroyed earlier in the same pass. The two late
    // components added during Update don't run until the next frame, although LateUpdate was still
    // to come.
    EXPECT_THAT(Take(), ElementsAre("A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("A:Update", "B:Update", "A:LateUpdate", "A:LateUpdate", "B:LateUpdate",
                                    "D:LateUpdate"));

    // Copies keep their passes.
    Instantiate(a);
    // Before the copy there are 9 components: the 7, less C's ExtendedUpdate, plus the UpdateHook
    // and two PrivateLate. The disabled PublicFixed stays listed. Copying A adds 5, making 14, of
    // which two are in Update (4 to 6) and two in LateUpdate (5 to 7).
    EXPECT_EQ(counts(), (std::vector<size_t>{2, 6, 7, 14}));
    g_hookLog = nullptr;
}

}  // namespace
