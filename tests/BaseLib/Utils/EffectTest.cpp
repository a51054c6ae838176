/*
 * Follows particle effects from creation through loading, play and disposal, over a loader whose
 * delays and failures the tests control. Creating an effect returns a handle at once; its object
 * comes later from a load, or immediately from the pool of parked instances kept per path.
 * Disposing or dropping the handle gives the object back to that pool, even when the load ends
 * afterwards. The pool outlives single effects, so tests that loop over cases clear it before each
 * one, and counts of free and used instances show where an object went.
 */
#include "BaseLib/Utils/Effect.h"

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/ContentFolderFixture.h"
#include "BaseLib/ResLoader/BundleResLoader.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "engine/Animation/ParticleSystem.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Routines/CompletionSource.h"
#include "engine/Core/ComponentRegistry.h"
#include "engine/Routines/Routines.h"
#include "engine/Core/Time.h"

namespace {

using BaseLib::Effect;
using BaseLib::ResourceManager;
using engine::Application;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Quaternion;
using engine::TemplateAsset;
using engine::Transform;
using engine::Vector3;

const std::string kName = "Hit";
// The path the effect builds from its name. AddEffect composes the same form, so all three must
// change together.
const std::string kPath = "Effect/Hit.prefab";

// Effect templates made in memory, whose asynchronous loads take a few real frames (or wait for a
// gate) and can fail.
class EffectLoader : public BaseLib::IResourceLoader {
public:
    // "<name>" with a particle system; "Spark" with one; "Smoke" without one, holding "Inner" with
    // one; an inactive "Hidden" with one.
    void AddEffect(const std::string& name) {
        // Loads look templates up by this full path, not by the bare name.
        const std::string path = "Effect/" + name + ".prefab";
        GameObject* root = GameObject::Create(name, engine::AssetLoaders::TemplateHolder());
        root->AddComponent<ParticleSystem>();
        GameObject::Create("Spark", root->transform())->AddComponent<ParticleSystem>();
        GameObject* smoke = GameObject::Create("Smoke", root->transform());
        GameObject::Create("Inner", smoke->transform())->AddComponent<ParticleSystem>();
        GameObject* hidden = GameObject::Create("Hidden", root->transform());
        // Four particle systems in all: root, "Spark", "Inner" and this one. The number is
        // repeated in All.
        hidden->AddComponent<ParticleSystem>();
        // Inactive, so that speed changes and look-ups have to reach inactive children too.
        hidden->SetActive(false);
        templates[path] = std::make_shared<TemplateAsset>(path, engine::AssetKind::Template, root);
    }

    engine::Task<std::shared_ptr<engine::AsyncOperation>> LoadSceneAsync(std::string, BaseLib::LoadSceneMode) override {
        co_return nullptr;
    }
    std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Asset> LoadAssetSync(const std::string& path) override { return Find(path); }
    // Takes the path by value, because it is read again after the waits, when a caller's string
    // may be gone.
    engine::Task<std::shared_ptr<engine::Asset>> LoadAssetAsync(std::string path) override {
        // Counted before any wait, so a load that is merely pending shows already.
        ++asyncLoads;
        if (gate) {
            // A copy, so the waiting load does not depend on the optional, which a test may reset.
            engine::CompletionSource<> g = *gate;
            co_await g;
        }
        for (int i = 0; i < loadFrames; ++i) co_await engine::NextFrame();
        // Read after the waits: the setting at the end of the load decides, not the one at its
        // start.
        co_return fail ? nullptr : Find(path);
    }
    void UnloadRes(const std::string&, bool) override {}
    bool AssetExists(const std::string& path) override { return templates.count(path) != 0; }
    std::string GetResVersion() override { return "1.0.0"; }

    std::shared_ptr<engine::Asset> Find(const std::string& path) {
        auto it = templates.find(path);
        // An unknown path gives null, which is how the "Missing" case fails.
        return it == templates.end() ? nullptr : it->second;
    }

    std::map<std::string, std::shared_ptr<TemplateAsset>> templates;
    // While it is set, loads stop here until its result is given. This lets a test act on an
    // effect that is certain to be still loading.
    std::optional<engine::CompletionSource<>> gate;
    int loadFrames = 2;
    bool fail = false;
    int asyncLoads = 0;
};

// The owner's step: Update of the effect once per frame with the frame time.
class Stepper : public engine::ComponentT<Stepper> {
public:
    // Weak, so that the stepping does not keep the effect alive; the tests check when its last
    // owner lets go.
    std::weak_ptr<Effect> effect;

protected:
    void Update() override {
        // The lock keeps the effect alive until Update returns, even when its time-over callback
        // drops the owner's last reference.
        if (auto e = effect.lock()) e->Update(engine::Time::DeltaTime());
    }
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

void ExpectSameRotation(Quaternion a, Quaternion b) {
    // A quaternion and its negative are the same rotation, so the sign of the product is ignored
    // and a size of 1 means equal.
    EXPECT_NEAR(std::abs(Quaternion::Dot(a, b)), 1.0f, 1e-5f);
}

// Puts the in-memory loader in place of a real one and offers a unit as the parent of the effects.
class EffectTest : public contentfolder::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        loader = std::make_shared<EffectLoader>();
        loader->AddEffect(kName);
        // Must come before the first effect is created, as creation asks the resource manager for
        // the load.
        ResourceManager::SetLoader(loader);
        unit = GameObject::Create("Unit");
        // Away from the origin, so that local and world positions cannot be mistaken for each
        // other.
        unit->transform()->SetPosition({10, 0, 0});
    }

    static std::vector<float> Speeds(GameObject* go) {
        std::vector<float> out;
        // The argument includes inactive children; without it "Hidden" would be missing and the
        // list one short.
        for (ParticleSystem* ps : go->GetComponentsInChildren<ParticleSystem>(true)) out.push_back(ps->SimulationSpeed());
        return out;
    }
    // One entry for each particle system of a template made by AddEffect.
    static std::vector<float> All(float speed) { return std::vector<float>(4, speed); }
    // Instances are pooled by path. There may be no entry after a clear until a load has run, so
    // tests that wait for one check for null.
    std::shared_ptr<BaseLib::ResourceInfo> Pool() { return ResourceManager::PathResourceInfoDic().GetValue(kPath); }
    static bool Loaded(const std::shared_ptr<Effect>& e) {
        return assettest::RunUntil([&] { return e->IsValid(); });
    }
    // The default speed differs from 1, so a resume that merely reset the speed would be noticed.
    std::shared_ptr<Effect> MakeLoaded(float timeScale = 1.5f) {
        auto e = Effect::CreateEffect(kName, unit->transform(), {1, 2, 3}, true, Vector3::One(), Quaternion::Identity(),
                                      timeScale);
        EXPECT_TRUE(Loaded(e));
        return e;
    }
    // Leaves one parked instance in the pool.
    void ParkOne() {
        auto e = MakeLoaded();
        e->Dispose();
        // Exactly one, so the pool must have been cleared before.
        ASSERT_EQ(Pool()->FreeCount(), 1u);
    }

    std::shared_ptr<EffectLoader> loader;
    GameObject* unit = nullptr;
};

TEST_F(EffectTest, CreationReturnsAtOnceAndPlacesTheObjectWhenItArrives) {
    const struct {
        const char* what;
        bool withParent;
        bool isLocalPos;
        Vector3 pos;
        Vector3 scale;
        Vector3 euler;
        float timeScale;
        bool shortForm;  // the four-argument form
        bool pooled;     // an instance is parked already: it comes at once
    } cases[] = {
        {"local position under a parent", true, true, {1, 2, 3}, {2, 2, 2}, {0, 90, 0}, 1.5f, false, false},
        {"a world position becomes the local one", true, false, {1, 2, 3}, {1, 3, 1}, {30, 0, 0}, 0.5f, false, false},
        {"no parent", false, false, {4, 0, -1}, {1, 1, 1}, {0, 0, 45}, 2.0f, false, false},
        {"short form", true, true, {0, 1, 0}, {1, 1, 1}, {0, 0, 0}, 1.0f, true, false},
        {"from the pool", true, true, {1, 2, 3}, {2, 2, 2}, {0, 90, 0}, 1.5f, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the instances parked by the case before; otherwise the effect would get its object
        // at once and the loading branch would not be tested.
        ResourceManager::PathResourceInfoDic().Clear();
        if (c.pooled) ParkOne();
        // Taken after ParkOne, whose own load must not count.
        const int loadsBefore = loader->asyncLoads;
        Transform* parent = c.withParent ? unit->transform() : nullptr;
        const Quaternion rotation = Quaternion::Euler(c.euler);
        auto effect = c.shortForm ? Effect::CreateEffect(kName, parent, c.pos, c.isLocalPos)
                                  : Effect::CreateEffect(kName, parent, c.pos, c.isLocalPos, c.scale, rotation, c.timeScale);
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->EffectName(), kName);
        EXPECT_EQ(effect->Path(), kPath);
        auto ready = effect->Ready();
        if (c.pooled) {
            EXPECT_TRUE(effect->IsValid());
            // A parked instance needs no load, so the effect is usable before any frame has run.
            EXPECT_EQ(loader->asyncLoads, loadsBefore);
        } else {
            EXPECT_FALSE(effect->IsValid());
            EXPECT_FALSE(effect->Enabled());
            EXPECT_EQ(effect->EffectTransform(), nullptr);
            // The loader waits two frames, so one frame must leave the effect without its object.
            Application::RunFrame(Application::kDefaultFrameDelta);
            EXPECT_FALSE(effect->IsValid()) << "the load takes more than one frame";
        }
        ASSERT_TRUE(assettest::RunUntilDone(ready));
        EXPECT_TRUE(ready.Result());
        ASSERT_TRUE(effect->IsValid());
        EXPECT_TRUE(effect->Enabled());
        GameObject* go = effect->EffectObject();
        Transform* t = go->transform();
        EXPECT_TRUE(go->ActiveSelf());
        EXPECT_EQ(t->Parent(), parent);
        ExpectNear(t->LocalPosition(), c.pos);
        // The unit is at 10, 0, 0, so the position 1, 2, 3 ends at 11, 2, 3 in the world. That
        // holds for the case passed as a world position too.
        if (parent) ExpectNear(t->Position(), parent->Position() + c.pos);
        ExpectNear(t->LocalScale(), c.scale);
        // The short form takes no rotation, scale or speed and must fall back to identity, one and
        // 1.
        ExpectSameRotation(t->LocalRotation(), c.shortForm ? Quaternion::Identity() : rotation);
        EXPECT_EQ(Speeds(go), All(c.timeScale));
        EXPECT_EQ(effect->TimeScale(), c.timeScale);
        EXPECT_EQ(effect->LifeTime(), Effect::kLifeTime);
        effect->Dispose();
    }
}

TEST_F(EffectTest, AnEmptyNameCreatesNothing) {
    EXPECT_EQ(Effect::CreateEffect("", unit->transform(), {}, true), nullptr);
    EXPECT_EQ(Effect::CreateEffect("", nullptr, {}, false, Vector3::One(), Quaternion::Identity(), 2), nullptr);
    // More frames than a load takes, so a load started by mistake would have been counted.
    Application::RunFrames(5);
    EXPECT_EQ(loader->asyncLoads, 0);
}

// Pause stops every particle system, Resume restores the creation speed (not 1); a Pause that comes
// before the object still pauses it when it arrives.
TEST_F(EffectTest, PauseAndResumeRestoreTheCreationSpeed) {
    enum Op { Pause, Resume };
    const struct {
        const char* what;
        std::vector<Op> beforeLoad;
        std::vector<Op> afterLoad;
        // The speed expected at the end, where 0 also stands for the paused state.
        float speed;
    } cases[] = {
        {"pause", {}, {Pause}, 0},
        {"pause and resume", {}, {Pause, Resume}, 1.5f},
        {"resume alone", {}, {Resume}, 1.5f},
        {"pause before the load", {Pause}, {}, 0},
        {"pause and resume before the load", {Pause, Resume}, {}, 1.5f},
        {"pause before, resume after", {Pause}, {Resume}, 1.5f},
    };
    auto apply = [](Effect& e, const std::vector<Op>& ops) {
        for (Op op : ops) op == Pause ? e.Pause() : e.Resume();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceManager::PathResourceInfoDic().Clear();  // nothing parked: the object comes later
        auto effect = Effect::CreateEffect(kName, unit->transform(), {}, true, Vector3::One(), Quaternion::Identity(), 1.5f);
        apply(*effect, c.beforeLoad);
        // Confirms that the first calls really came before the object; a parked instance would
        // have made this row test something else.
        ASSERT_FALSE(effect->IsValid());
        ASSERT_TRUE(Loaded(effect));
        apply(*effect, c.afterLoad);
        GameObject* go = effect->EffectObject();
        EXPECT_EQ(Speeds(go), All(c.speed));
        EXPECT_EQ(effect->IsPaused(), c.speed == 0);

        // Paused particles stand still over real frames; resumed ones run on.
        auto* ps = go->GetComponent<ParticleSystem>();
        const float before = ps->Time();
        Application::Advance(0.5);
        if (c.speed == 0) {
            EXPECT_EQ(ps->Time(), before);
        } else {
            // At speed 1.5 the half second moves the particles on by 0.75 s. The tolerance leaves
            // room for whole frames.
            EXPECT_NEAR(ps->Time(), before + 0.5f * c.speed, 0.05f);
        }
        // Resuming an effect that already runs changes nothing, so every row can end at the
        // creation speed.
        effect->Resume();
        EXPECT_EQ(Speeds(go), All(1.5f));
        effect->Dispose();
    }
}

// Stepped by its owner, a loaded effect lives 10 s of frame time; at the first step that finds at
// most 0.01 s left it calls OnEffectTimeOver, or without one disposes itself.
TEST_F(EffectTest, ALifeTimeThatRunsOutEndsTheEffect) {
    const float dt = 0.25f;  // exact in binary: 40 steps use up the 10 s
    const struct {
        const char* what;
        bool withCallback;
        int refreshAfter;  // steps before Refresh, -1: none
    } cases[] = {
        {"disposes itself", false, -1},
        {"the owner is called", true, -1},
        {"a refresh postpones the end", false, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceManager::PathResourceInfoDic().Clear();
        // Stands for the owner's list. Once the local handle is reset below, it holds the only
        // lasting reference.
        std::vector<std::shared_ptr<Effect>> owned{MakeLoaded()};
        std::shared_ptr<Effect> effect = owned[0];
        // Reads the effect after the handle is gone, as long as the list still owns it.
        Effect* raw = effect.get();
        GameObject* go = effect->EffectObject();
        std::vector<Effect*> timeOvers;
        if (c.withCallback) {
            // As the battle does: take it off the list and dispose it.
            effect->OnEffectTimeOver = [&](Effect* e) {
                timeOvers.push_back(e);
                e->Dispose();
                owned.clear();
            };
        }
        std::weak_ptr<Effect> watch = effect;
        effect.reset();
        unit->AddComponent<Stepper>()->effect = watch;

        // 40 steps of 0.25 s are exactly the 10 s of a full life, counted from the refresh where
        // there is one.
        int steps = 40;
        if (c.refreshAfter >= 0) {
            Application::RunFrames(c.refreshAfter, dt);
            // 20 steps use 5 s, so 5 are left and the refresh puts the life back to 10. The 40
            // steps after it would otherwise have passed the end.
            EXPECT_EQ(raw->LifeTime(), 10 - c.refreshAfter * dt);
            raw->Refresh();
        }
        Application::RunFrames(steps, dt);
        // The life is used up but the effect still lives: a step looks at the remaining time
        // before taking its own share off, so the end comes one step later.
        ASSERT_FALSE(watch.expired());
        EXPECT_FALSE(raw->IsDisposed());
        EXPECT_EQ(raw->LifeTime(), 0.0f);
        EXPECT_TRUE(raw->IsValid());

        Application::RunFrame(dt);
        if (c.withCallback) {
            // Compares addresses only, as the effect itself is already gone in this case.
            EXPECT_EQ(timeOvers, std::vector<Effect*>{raw});
            EXPECT_TRUE(watch.expired());
        } else {
            EXPECT_TRUE(raw->IsDisposed());
            EXPECT_FALSE(raw->IsValid());
        }
        // The object outlives the effect: it is switched off and parked, not destroyed.
        EXPECT_FALSE(go->ActiveSelf());
        EXPECT_EQ(Pool()->FreeCount(), 1u);
        EXPECT_EQ(Pool()->UseCount(), 0u);
        owned.clear();
        // Removed so that the next case starts with a single stepper on the unit.
        engine::DestroyImmediate(unit->GetComponent<Stepper>());
    }
}

// Disposed or dropped before its object arrives: the object goes straight to the pool, the time-over
// callback is never called, Ready answers false at once and nothing keeps polling.
TEST_F(EffectTest, AnEffectGoneBeforeItsObjectArrivesReturnsTheObjectToThePool) {
    const struct {
        const char* what;
        bool drop;  // the handle is dropped instead of disposed
    } cases[] = {{"disposed", false}, {"dropped", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceManager::PathResourceInfoDic().Clear();
        // Holds the load back until the effect has been disposed or dropped.
        loader->gate.emplace();
        auto effect = Effect::CreateEffect(kName, unit->transform(), {}, true);
        int timeOvers = 0;
        effect->OnEffectTimeOver = [&](Effect*) { ++timeOvers; };
        // Leaves a wait for the object pending, so the test also sees whether that wait ends with
        // the effect.
        effect->SetScale({3, 3, 3});
        effect->Pause();
        auto ready = effect->Ready();
        Application::RunFrame(Application::kDefaultFrameDelta);
        EXPECT_FALSE(ready.IsDone());

        std::weak_ptr<Effect> watch = effect;
        if (c.drop) {
            effect.reset();
            // Expires at once, so neither the running load nor the waits for Ready and SetScale
            // hold a strong reference.
            EXPECT_TRUE(watch.expired());
        } else {
            effect->Dispose();
            EXPECT_TRUE(effect->IsDisposed());
            EXPECT_FALSE(effect->OnEffectTimeOver);
        }
        // One frame lets the wait behind Ready notice the end; the gate is still closed, so the
        // answer does not depend on the load.
        Application::RunFrame(Application::kDefaultFrameDelta);
        ASSERT_TRUE(ready.IsDone());
        EXPECT_FALSE(ready.Result());

        // Only now does the load finish. Nobody wants the object any more, so it must turn up as a
        // free instance and not as a used one.
        loader->gate->SetResult();
        ASSERT_TRUE(assettest::RunUntil([&] { return Pool() && Pool()->FreeCount() == 1; }));
        EXPECT_EQ(Pool()->UseCount(), 0u);
        EXPECT_EQ(timeOvers, 0);
        if (effect) {
            EXPECT_FALSE(effect->IsValid());
            EXPECT_EQ(effect->EffectObject(), nullptr);
            EXPECT_FALSE(effect->Enabled());
        }
        Application::RunFrames(3);
        // No wait and no started routine may be left over, or each abandoned effect would cost
        // something in every later frame.
        EXPECT_EQ(engine::Routines::PendingWaitCount(), 0u);
        EXPECT_EQ(engine::Routines::FiredCount(), 0u);
        // Without this, later loads would still go through this gate.
        loader->gate.reset();
    }
}

// A load that ends without an object (the loader fails, no such template, an empty name given to
// Create, the parent gone meanwhile) calls OnEffectTimeOver or disposes the effect; Ready answers
// false and SetScale stops waiting.
TEST_F(EffectTest, AFailedLoadEndsTheEffectAndEveryWait) {
    const struct {
        const char* what;
        std::string name;
        bool loaderFails;
        bool parentGoes;
        bool withCallback;
    } cases[] = {
        {"loader fails, owner called", kName, true, false, true},
        {"loader fails, disposes itself", kName, true, false, false},
        {"no such template", "Missing", false, false, true},
        {"empty name given to Create", "", false, false, false},
        {"parent destroyed while loading", kName, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceManager::PathResourceInfoDic().Clear();
        loader->fail = c.loaderFails;
        // Each case has its own parent, because one of them destroys it; the shared unit stays.
        GameObject* parent = GameObject::Create("Holder");
        // Built by hand, since CreateEffect answers null for an empty name. It also lets the
        // callback and the Ready wait be in place before the load starts.
        auto effect = std::make_shared<Effect>();
        std::vector<Effect*> timeOvers;
        if (c.withCallback) effect->OnEffectTimeOver = [&](Effect* e) { timeOvers.push_back(e); };
        auto ready = effect->Ready();
        // Starts the creation without waiting for it; how it ends shows only through Ready and the
        // callback.
        engine::Fire(effect->Create(c.name, parent->transform(), {}, true, Quaternion::Identity(), Vector3::One(), 1));
        effect->SetScale({3, 3, 3});
        if (c.parentGoes) engine::Destroy(parent);

        ASSERT_TRUE(assettest::RunUntilDone(ready));
        EXPECT_FALSE(ready.Result());
        EXPECT_FALSE(effect->IsValid());
        EXPECT_FALSE(effect->Enabled());
        if (c.withCallback) {
            EXPECT_EQ(timeOvers, std::vector<Effect*>{effect.get()});
            // With a callback the effect stays undisposed after the failure, and the owner has to
            // dispose it; without one it does so itself.
            EXPECT_FALSE(effect->IsDisposed()) << "the owner decides";
        } else {
            EXPECT_TRUE(effect->IsDisposed());
        }
        if (c.parentGoes) {
            ASSERT_TRUE(Pool());
            // This load did succeed, so the object exists and has to be parked even though its
            // parent is gone.
            EXPECT_EQ(Pool()->FreeCount(), 1u);
            EXPECT_EQ(Pool()->UseCount(), 0u);
        }
        Application::RunFrames(3);
        EXPECT_EQ(engine::Routines::PendingWaitCount(), 0u) << "SetScale and Ready stopped polling";
        EXPECT_EQ(engine::Routines::FiredCount(), 0u);
        effect->Dispose();
        loader->fail = false;
    }
}

// Disposing (or dropping) a loaded effect parks its object in the pool, where the next effect of
// that name finds it; a disposed effect ignores Pause, Resume and a second Dispose.
TEST_F(EffectTest, DisposalGivesTheObjectBackToThePool) {
    const struct {
        const char* what;
        bool drop;
    } cases[] = {{"disposed", false}, {"dropped", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceManager::PathResourceInfoDic().Clear();
        auto effect = MakeLoaded(1.5f);
        GameObject* go = effect->EffectObject();
        // Set only so that disposal has something to clear.
        effect->OnEffectTimeOver = [](Effect*) {};
        if (c.drop) {
            effect.reset();
        } else {
            effect->Dispose();
            EXPECT_TRUE(effect->IsDisposed());
            EXPECT_FALSE(effect->IsValid());
            EXPECT_FALSE(effect->Enabled());
            EXPECT_FALSE(effect->OnEffectTimeOver);
            effect->Pause();
            effect->Resume();
            effect->Dispose();
            // The object may already belong to another effect by then, so calls on the old handle
            // must not reach it.
            EXPECT_EQ(Speeds(go), All(1.5f)) << "the parked object is left alone";
            EXPECT_FALSE(effect->IsPaused());
        }
        EXPECT_FALSE(go->ActiveSelf());
        // Detached from the unit, so destroying the unit would not take the parked object with it.
        EXPECT_EQ(go->transform()->Parent(), nullptr);
        EXPECT_EQ(Pool()->FreeCount(), 1u);
        EXPECT_EQ(Pool()->UseCount(), 0u);
        // A separate counter from UseCount(); both have to return to zero.
        EXPECT_EQ(Pool()->useCount, 0);

        const int loads = loader->asyncLoads;
        auto next = Effect::CreateEffect(kName, unit->transform(), {}, true);
        // The same object as before, and without running a frame.
        EXPECT_EQ(next->EffectObject(), go) << "taken from the pool at once";
        EXPECT_TRUE(go->ActiveSelf());
        EXPECT_EQ(loader->asyncLoads, loads);
        next->Dispose();
    }
}

// SetScale waits for the effect to be enabled: given right after creation it overrides the creation
// scale once the object arrives; on a loaded effect it applies at once.
TEST_F(EffectTest, SetScaleAppliesOnceTheEffectIsEnabled) {
    const struct {
        const char* what;
        bool afterLoad;
    } cases[] = {{"right after creation", false}, {"when loaded", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceManager::PathResourceInfoDic().Clear();
        // The creation scale differs from both one and the later scale, so the last value to be
        // applied can be recognised.
        auto effect = Effect::CreateEffect(kName, unit->transform(), {}, true, {2, 2, 2}, Quaternion::Identity(), 1);
        ASSERT_FALSE(effect->IsValid());
        if (c.afterLoad) {
            ASSERT_TRUE(Loaded(effect));
            effect->SetScale({5, 6, 7});
            // Checked without running a frame in between.
            EXPECT_EQ(effect->EffectTransform()->LocalScale(), Vector3(5, 6, 7));
        } else {
            effect->SetScale({5, 6, 7});
            ASSERT_TRUE(Loaded(effect));
            EXPECT_EQ(effect->EffectTransform()->LocalScale(), Vector3(5, 6, 7));
        }
        EXPECT_EQ(engine::Routines::PendingWaitCount(), 0u);
        effect->Dispose();
    }
}

// Look-ups and placement act on the loaded object only.
TEST_F(EffectTest, LookUpsAndPlacementNeedTheObject) {
    auto effect = Effect::CreateEffect(kName, unit->transform(), {}, true);
    EXPECT_EQ(effect->FindChild("Inner"), nullptr);
    EXPECT_EQ(effect->GetComponentInChildren<ParticleSystem>(), nullptr);
    // Given too early, these two are dropped and not kept for later as a scale is: position and
    // rotation below are still those of the creation.
    effect->SetPosition({9, 9, 9});
    effect->SetRotation(Quaternion::Euler(0, 90, 0));
    ASSERT_TRUE(Loaded(effect));
    Transform* t = effect->EffectTransform();
    ExpectNear(t->LocalPosition(), Vector3::Zero());
    ExpectSameRotation(t->LocalRotation(), Quaternion::Identity());

    const struct {
        const char* name;
        // The search starts with the object itself, whose name has "(Clone)" added as a copy, and
        // goes down to nested and inactive children.
        const char* found;  // nullptr: none
    } lookups[] = {{"Hit(Clone)", "Hit(Clone)"}, {"Spark", "Spark"}, {"Inner", "Inner"}, {"Hidden", "Hidden"}, {"None", nullptr}};
    for (const auto& l : lookups) {
        SCOPED_TRACE(l.name);
        Transform* hit = effect->FindChild(l.name);
        if (!l.found) {
            EXPECT_EQ(hit, nullptr);
        } else {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->gameObject()->Name(), l.found);
            EXPECT_TRUE(hit->IsChildOf(t));
        }
    }
    // The root has a particle system of its own, and it comes before those of its children.
    EXPECT_EQ(effect->GetComponentInChildren<ParticleSystem>(), t->gameObject()->GetComponent<ParticleSystem>());

    effect->SetPosition({12, 1, 0});
    // SetPosition works in world space, so under the unit at 10 the local position becomes 2, 1,
    // 0. The rotation below is the local one.
    ExpectNear(t->Position(), {12, 1, 0});
    effect->SetRotation(Quaternion::Euler(0, 90, 0));
    ExpectSameRotation(t->LocalRotation(), Quaternion::Euler(0, 90, 0));
    effect->Dispose();
}

// A second Create while the first still loads: the newer one wins, the older object is parked.
TEST_F(EffectTest, ANewerCreateTakesOverAndTheOlderObjectIsParked) {
    auto effect = std::make_shared<Effect>();
    engine::Fire(effect->Create(kName, unit->transform(), {}, true, Quaternion::Identity(), Vector3::One(), 1));
    // Differs from the first in position and speed, so the values checked below tell which of the
    // two won.
    engine::Fire(effect->Create(kName, unit->transform(), {1, 0, 0}, true, Quaternion::Identity(), Vector3::One(), 2));
    ASSERT_TRUE(Loaded(effect));
    // Gives the older load time to finish as well; its object must not replace the newer one.
    Application::RunFrames(2);
    EXPECT_EQ(effect->TimeScale(), 2.0f);
    ExpectNear(effect->EffectTransform()->LocalPosition(), {1, 0, 0});
    EXPECT_EQ(Pool()->UseCount(), 1u);
    // Both loads produced an object: one in use, the other parked. Disposal brings the free count
    // to 2.
    EXPECT_EQ(Pool()->FreeCount(), 1u);
    effect->Dispose();
    EXPECT_EQ(Pool()->FreeCount(), 2u);
}

// Over real content packages: the template's particle systems come from the content's components.
TEST_F(EffectTest, LoadsEffectTemplatesFromTheContentPackages) {
    // The template names its components as text, so the type must be registered before the content
    // is loaded.
    engine::ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    contentfolder::FolderLayout f;
    f.packages = {{"effect",
                   {},
                   {{"effect/hit", engine::AssetKind::Template,
                     R"({"name":"Hit","components":["ParticleSystem"],"children":[{"name":"Spark","components":["ParticleSystem"]}]})"}},
                   "",
                   ""}};
    // The folder has to be written before the manager starts and reads it.
    contentfolder::WriteFolder(builtIn, f);
    ASSERT_TRUE(InitMgr());
    // Replaces the in-memory loader from SetUp; from here on templates come out of the package.
    ResourceManager::SetLoader(std::make_shared<BaseLib::BundleResLoader>());

    auto effect = Effect::CreateEffect(kName, unit->transform(), {0, 1, 0}, true, Vector3::One(), Quaternion::Identity(), 0.5f);
    auto ready = effect->Ready();
    ASSERT_TRUE(assettest::RunUntilDone(ready));
    ASSERT_TRUE(ready.Result());
    // This template has only two particle systems, the root and "Spark", so All with its four
    // entries does not fit.
    EXPECT_EQ(Speeds(effect->EffectObject()), std::vector<float>(2, 0.5f));
    ASSERT_NE(effect->FindChild("Spark"), nullptr);

    auto missing = Effect::CreateEffect("Nothing", unit->transform(), {}, true);
    auto missingReady = missing->Ready();
    ASSERT_TRUE(assettest::RunUntilDone(missingReady));
    EXPECT_FALSE(missingReady.Result());
    // No callback was set, so the failed load makes the effect dispose itself.
    EXPECT_TRUE(missing->IsDisposed());
    effect->Dispose();
}

}  // namespace
