/*
 * Exercises the UIExtensions helpers for name search, activity, layers, clearing children and
 * fades, and the placing of an asynchronously loaded hero figure under a parent. An in-memory
 * loader is installed in ResourceManager, so figures come from small templates and a test can hold
 * loads at a gate until it has set up the situation it wants. Destruction and fades finish later
 * than the call that starts them, so tests run frames or advance time before checking. Whether an
 * object went back to its pool is found out by asking the pool for it again.
 */
#include "BaseLib/UI/UIExtensions.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/ContentFolderFixture.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "engine/Routines/CompletionSource.h"
#include "engine/Core/LayerMask.h"
#include "engine/Core/RectTransform.h"
#include "engine/Core/SceneManager.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "support/LogCapture.h"

namespace {

using BaseLib::ResourceManager;
using BaseLib::UIExtensions;
using engine::GameObject;
using engine::Transform;

// Templates made in memory; asynchronous loads can be held at a gate.
class HeldLoader : public BaseLib::IResourceLoader {
public:
    void AddTemplate(const std::string& path, const std::string& name) {
        GameObject* root = GameObject::Create(name, engine::AssetLoaders::TemplateHolder());
        // Scale 2 and position (5, 6, 7) differ from the defaults on purpose: a figure that ends
        // at scale one and position zero must have been reset by AddHeroSpine.
        root->transform()->SetLocalScale({2, 2, 2});
        root->transform()->SetLocalPosition({5, 6, 7});
        templates[path] = std::make_shared<engine::TemplateAsset>(path, engine::AssetKind::Template, root);
    }
    engine::Task<std::shared_ptr<engine::AsyncOperation>> LoadSceneAsync(std::string name, BaseLib::LoadSceneMode) override {
        co_return engine::SceneManager::LoadSceneAsync(name);
    }
    std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Asset> LoadAssetSync(const std::string& path) override { return Find(path); }
    // The path is taken by value because the coroutine may be suspended at the gate after the
    // caller's string has gone.
    engine::Task<std::shared_ptr<engine::Asset>> LoadAssetAsync(std::string path) override {
        ++asyncLoads;
        if (gate) {
            // Waits on a local copy, so replacing or emptying the gate member does not pull the
            // source away from a suspended load. The copy shares its completion with the member,
            // and SetResult on the member therefore releases it.
            engine::CompletionSource<> g = *gate;
            co_await g;
        }
        // The lookup comes after the wait, so it sees the templates present when the gate opens.
        co_return Find(path);
    }
    void UnloadRes(const std::string&, bool) override {}
    bool AssetExists(const std::string& path) override { return templates.count(path) != 0; }
    std::string GetResVersion() override { return "1.0.0"; }
    // Returns null for an unknown path, which is how the tests produce a failed load.
    std::shared_ptr<engine::Asset> Find(const std::string& path) {
        auto it = templates.find(path);
        return it == templates.end() ? nullptr : it->second;
    }

    std::map<std::string, std::shared_ptr<engine::TemplateAsset>> templates;
    // Empty means that loads finish without waiting. When set, each asynchronous load that starts
    // waits until SetResult is called.
    std::optional<engine::CompletionSource<>> gate;
    int asyncLoads = 0;
};

const std::string kHero = "Hero/1001_spine.prefab";

class UIExtensionsTest : public contentfolder::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        loader = std::make_shared<HeldLoader>();
        loader->AddTemplate(kHero, "1001_spine");
        loader->AddTemplate("Hero/1002_spine.prefab", "1002_spine");
        // Installed after the base setup and once the templates are in, so each test loads through
        // this loader from its first request.
        ResourceManager::SetLoader(loader);
    }
    static GameObject* Make(const char* name, Transform* parent = nullptr) { return GameObject::Create(name, parent); }
    // The cast relies on CreateUI giving its object a RectTransform; it must not be used on
    // objects from Make.
    static engine::RectTransform* MakeRect(const char* name) {
        return static_cast<engine::RectTransform*>(GameObject::CreateUI(name)->transform());
    }
    // The children of `t` that are not being destroyed.
    static std::vector<GameObject*> LiveChildren(Transform* t) {
        std::vector<GameObject*> out;
        for (int i = 0; i < t->ChildCount(); ++i)
            if (!t->GetChild(i)->gameObject()->IsBeingDestroyed()) out.push_back(t->GetChild(i)->gameObject());
        return out;
    }
    std::shared_ptr<HeldLoader> loader;
};

// Root
//   Panel
//     Item          (1)
//       Item        (2)
//   Item            (3)
//   Other
//     Icon
TEST_F(UIExtensionsTest, ChildSearchesByName) {
    // The root bears the searched name at first, so the search can be seen to test the target
    // before its children. It is renamed to "Root" for the depth-first check below.
    GameObject* root = Make("Item");
    GameObject* panel = Make("Panel", root->transform());
    GameObject* item1 = Make("Item", panel->transform());
    GameObject* item2 = Make("Item", item1->transform());
    GameObject* item3 = Make("Item", root->transform());
    GameObject* other = Make("Other", root->transform());
    GameObject* icon = Make("Icon", other->transform());
    Transform* r = root->transform();

    EXPECT_EQ(UIExtensions::GetChildByName(r, "Item"), r);  // the target itself first
    EXPECT_EQ(UIExtensions::GetChildByName(panel->transform(), "Item"), item1->transform());
    EXPECT_EQ(UIExtensions::GetChildByName(r, "Icon"), icon->transform());
    EXPECT_EQ(UIExtensions::GetChildByName(r, "icon"), nullptr);  // exact, case-sensitive
    EXPECT_EQ(UIExtensions::GetChildByName(r, "Missing"), nullptr);
    EXPECT_EQ(UIExtensions::GetChildByName(nullptr, "Item"), nullptr);
    // Depth first: the nested match under the first child comes before a later, shallower one.
    root->SetName("Root");
    // The visit goes Root, Panel, item1 and ends there, before it reaches item3 although that is a
    // direct child of the root.
    EXPECT_EQ(UIExtensions::GetChildByName(r, "Item"), item1->transform());
    // The name is put back so that the next check can show the target being left out even though
    // it matches.
    root->SetName("Item");

    // Never the target; parent before child, in child order.
    EXPECT_EQ(UIExtensions::GetChildrenByName(r, "Item"),
              (std::vector<Transform*>{item1->transform(), item2->transform(), item3->transform()}));
    // Starts with one entry already in the vector: this overload appends and must neither clear
    // nor reorder what the caller put there.
    std::vector<Transform*> into{other->transform()};
    UIExtensions::GetChildrenByName(panel->transform(), "Item", into);
    EXPECT_EQ(into, (std::vector<Transform*>{other->transform(), item1->transform(), item2->transform()}));
    EXPECT_TRUE(UIExtensions::GetChildrenByName(r, "Nothing").empty());
    EXPECT_TRUE(UIExtensions::GetChildrenByName(nullptr, "Item").empty());
}

TEST_F(UIExtensionsTest, IsActiveChecksEveryAncestor) {
    GameObject* a = Make("A");
    GameObject* b = Make("B", a->transform());
    GameObject* c = Make("C", b->transform());
    EXPECT_TRUE(UIExtensions::IsActive(c));
    // C keeps its own flag on and is still reported inactive, because its parent is off. Further
    // down the case is reversed, with the parents on and C itself off.
    b->SetActive(false);
    EXPECT_FALSE(UIExtensions::IsActive(c));
    EXPECT_FALSE(UIExtensions::IsActive(b));
    EXPECT_TRUE(UIExtensions::IsActive(a));
    b->SetActive(true);
    c->SetActive(false);
    EXPECT_FALSE(UIExtensions::IsActive(c));
    EXPECT_FALSE(UIExtensions::IsActive(nullptr));
}

TEST_F(UIExtensionsTest, ChangeLayerSetsTheTargetAndWithRecursionItsWholeSubtree) {
    // The name has to be assigned to layer 8 first, otherwise the "name" row would behave like the
    // "unknown name" row.
    ASSERT_TRUE(engine::LayerMask::SetLayerName(8, "Hero"));
    // Leaving out the recursion flag changes the whole subtree, as the "number" row shows. An
    // unknown name and the number 32 are refused and leave the three objects on layer 0.
    const struct {
        const char* what;
        std::function<void(Transform*)> change;
        int target, child, grandchild;
    } cases[] = {
        {"no recursion", [](Transform* t) { UIExtensions::ChangeLayer(t, 3, false); }, 3, 0, 0},
        {"recursion", [](Transform* t) { UIExtensions::ChangeLayer(t, 3, true); }, 3, 3, 3},
        {"number", [](Transform* t) { UIExtensions::ChangeLayer(t, 5); }, 5, 5, 5},
        {"name", [](Transform* t) { UIExtensions::ChangeLayer(t, "Hero"); }, 8, 8, 8},
        {"unknown name", [](Transform* t) { UIExtensions::ChangeLayer(t, "NoSuchLayer"); }, 0, 0, 0},
        {"out of range", [](Transform* t) { UIExtensions::ChangeLayer(t, 32); }, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh tree for each row starts on layer 0, so an expected 0 means that the object was
        // not touched.
        GameObject* t = Make("T");
        GameObject* child = Make("Child", t->transform());
        GameObject* grandchild = Make("Grandchild", child->transform());
        c.change(t->transform());
        EXPECT_EQ(t->Layer(), c.target);
        EXPECT_EQ(child->Layer(), c.child);
        EXPECT_EQ(grandchild->Layer(), c.grandchild);
    }
    UIExtensions::ChangeLayer(nullptr, 3);  // refused, logged
}

TEST_F(UIExtensionsTest, RemoveAllChildrenCollectsIntoThePoolDetachedOrDestroys) {
    GameObject* parent = Make("Parent");
    // Two objects that ResourceManager made for the same path, and below them one that it knows
    // nothing about, so the collecting call meets both kinds under one parent.
    GameObject* pooled1 = ResourceManager::ConstructObjSync(kHero);
    GameObject* pooled2 = ResourceManager::ConstructObjSync(kHero);
    ASSERT_NE(pooled1, nullptr);
    pooled1->transform()->SetParent(parent->transform(), false);
    pooled2->transform()->SetParent(parent->transform(), false);
    // The Ref can still be asked whether its object is alive after the object has been destroyed,
    // which a plain pointer does not allow.
    engine::Ref<GameObject> plain(Make("Plain", parent->transform()));

    UIExtensions::RemoveAllChildren(parent->transform(), true);
    // Checked before any frame runs: the plain child must be detached at once too, although its
    // destruction completes only later.
    EXPECT_EQ(parent->transform()->ChildCount(), 0);
    for (GameObject* go : {pooled1, pooled2}) {
        EXPECT_EQ(go->transform()->Parent(), nullptr);
        EXPECT_FALSE(go->ActiveSelf());
    }
    // The pool hands them out again in the order they came back: the last child first.
    GameObject* again1 = ResourceManager::CreateObjFromPool(kHero);
    GameObject* again2 = ResourceManager::CreateObjFromPool(kHero);
    // The children are given back from last to first, so pooled2 entered the pool before pooled1,
    // and the pool hands out the one that has waited longest.
    EXPECT_EQ(again1, pooled2);
    EXPECT_EQ(again2, pooled1);
    // The plain object's destruction is carried out by the frame, so its Ref is checked only after
    // it.
    engine::Application::RunFrames(1);
    EXPECT_FALSE(plain.Alive());  // not from the pool: destroyed

    engine::Ref<GameObject> a(Make("A", parent->transform()));
    engine::Ref<GameObject> b(again1);
    // Puts a pooled object back under the parent so that the call without collect has one to
    // destroy.
    again1->transform()->SetParent(parent->transform(), false);
    UIExtensions::RemoveAllChildren(parent->transform(), false);
    engine::Application::RunFrames(1);
    EXPECT_FALSE(a.Alive());
    EXPECT_FALSE(b.Alive());  // without collect even pooled objects are destroyed
    EXPECT_EQ(parent->transform()->ChildCount(), 0);
}

TEST_F(UIExtensionsTest, DoFadeAddsACanvasGroupFadesItAndCallsBackOnce) {
    GameObject* panel = GameObject::CreateUI("Panel");
    int called = 0;
    // -1 is no possible alpha, so a callback that never ran cannot be mistaken for one that saw 0
    // or 1.
    float alphaAtCallback = -1;
    engine::TweenSequence seq = UIExtensions::DoFadeIn(panel->transform(), 0.5f, [&] {
        ++called;
        // Alpha is read inside the callback to prove that the final value is written before the
        // callback runs.
        alphaAtCallback = panel->GetComponent<engine::CanvasGroup>()->Alpha();
    });
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // The start value is applied by the call itself, before any frame, so the panel does not flash
    // at full alpha.
    EXPECT_EQ(group->Alpha(), 0);
    // The fade is registered under the transform and not under the group; that is the key by which
    // callers can kill it.
    EXPECT_TRUE(engine::Tweens::IsTweening(panel->transform()));
    engine::Application::Advance(0.25);
    EXPECT_GT(group->Alpha(), 0);
    EXPECT_LT(group->Alpha(), 1);
    EXPECT_EQ(called, 0);
    // 0.25 + 0.5 gives 0.75 s, well past the 0.5 s fade, so a callback that came twice would be
    // counted as well.
    engine::Application::Advance(0.5);
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(alphaAtCallback, 1);
    EXPECT_FALSE(seq.IsActive());

    // An existing group is used; a fade without callback ends at its value.
    UIExtensions::DoFadeOut(panel->transform(), 0.2f);
    // The fade out must find the group added by the fade in and not add a second one, which would
    // leave two alphas on the panel.
    EXPECT_EQ(panel->GetComponents<engine::CanvasGroup>().size(), 1u);
    EXPECT_EQ(group->Alpha(), 1);
    engine::Application::Advance(0.4);
    EXPECT_EQ(group->Alpha(), 0);
}

TEST_F(UIExtensionsTest, AFadeKilledByItsTargetOrWhoseTargetWentNeverCallsBack) {
    int called = 0;
    GameObject* a = GameObject::CreateUI("A");
    UIExtensions::DoFade(a->transform(), 0.2f, 0.8f, 0.5f, [&] { ++called; });
    engine::Application::Advance(0.1);
    // The return value counts the tweens that were stopped. The fade is 0.1 s into its 0.5 s, and
    // the callback belongs to completion, so killing it must not trigger the call.
    EXPECT_EQ(engine::Tweens::Kill(a->transform()), 1);
    GameObject* b = GameObject::CreateUI("B");
    UIExtensions::DoFade(b->transform(), 0, 1, 0.5f, [&] { ++called; });
    engine::Application::Advance(0.1);
    engine::Destroy(b);
    // Covers the 0.4 s that either fade still had to run, so a late callback would be counted.
    engine::Application::Advance(1);
    EXPECT_EQ(called, 0);
    // A null target gives back an inactive sequence, which a caller may hold and query like a
    // finished one.
    EXPECT_FALSE(UIExtensions::DoFadeIn(nullptr, 1).IsActive());
}

TEST_F(UIExtensionsTest, AddHeroSpineReplacesTheChildrenWithTheFigureInPlace) {
    EXPECT_EQ(UIExtensions::HeroSpinePath(1001), kHero);
    engine::RectTransform* slot = MakeRect("Slot");
    // A child that was there beforehand, watched through a Ref to show that the new figure
    // replaces it and is not added next to it.
    engine::Ref<GameObject> old(Make("Old", slot));
    auto task = UIExtensions::AddHeroSpine(slot, 1001);
    Await(task);
    engine::Application::RunFrames(1);
    EXPECT_FALSE(old.Alive());
    auto live = LiveChildren(slot);
    ASSERT_EQ(live.size(), 1u);
    Transform* fig = live[0]->transform();
    // The suffix shows that the slot holds an instance and not the template itself.
    EXPECT_EQ(live[0]->Name(), "1001_spine(Clone)");
    EXPECT_TRUE(live[0]->ActiveSelf());
    EXPECT_EQ(fig->LocalScale(), engine::Vector3::One());
    EXPECT_EQ(fig->LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(fig->LocalRotation(), engine::Quaternion::Identity());
}

TEST_F(UIExtensionsTest, TwoQuickCallsLeaveOneFigureTheLatest) {
    engine::RectTransform* slot = MakeRect("Slot");
    // The gate is set before both calls, so both loads are pending when it opens. The first call
    // then resumes, finds that a newer call was made for this slot and gives its figure up; only
    // 1002 stays.
    loader->gate.emplace();
    auto first = UIExtensions::AddHeroSpine(slot, 1001);
    auto second = UIExtensions::AddHeroSpine(slot, 1002);
    loader->gate->SetResult();
    Await(first);
    Await(second);
    engine::Application::RunFrames(1);
    auto live = LiveChildren(slot);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->Name(), "1002_spine(Clone)");
    // The earlier call's figure went back to its pool.
    GameObject* parked = ResourceManager::CreateObjFromPool(kHero);
    ASSERT_NE(parked, nullptr);
    EXPECT_EQ(parked->Name(), "1001_spine(Clone)");

    // Held at the same path: the later call waits for the first load, the earlier still loses.
    engine::RectTransform* other = MakeRect("Other");
    // Drops what the first half recorded about loaded paths, so the hero has to be loaded again
    // and the calls meet the new gate.
    ResourceManager::PathResourceInfoDic().Clear();
    // The old gate is already complete, so a new one is needed to hold these loads.
    loader->gate.emplace();
    auto a = UIExtensions::AddHeroSpine(other, 1001);
    auto b = UIExtensions::AddHeroSpine(other, 1001);
    loader->gate->SetResult();
    Await(a);
    Await(b);
    engine::Application::RunFrames(1);
    // Both calls ask for the same figure, so a name could not tell them apart; the count alone
    // shows that one of them gave way.
    EXPECT_EQ(LiveChildren(other).size(), 1u);
}

TEST_F(UIExtensionsTest, CallsOnDifferentParentsDoNotDisturbEachOther) {
    // Both loads are pending together, as in the test above, but under different parents. If the
    // latest call won across all parents and not for each one, Left would end up empty.
    engine::RectTransform* left = MakeRect("Left");
    engine::RectTransform* right = MakeRect("Right");
    loader->gate.emplace();
    auto a = UIExtensions::AddHeroSpine(left, 1001);
    auto b = UIExtensions::AddHeroSpine(right, 1002);
    loader->gate->SetResult();
    Await(a);
    Await(b);
    EXPECT_EQ(LiveChildren(left).size(), 1u);
    EXPECT_EQ(LiveChildren(right).size(), 1u);
}

TEST_F(UIExtensionsTest, AFailedLoadLeavesTheParentEmpty) {
    engine::RectTransform* slot = MakeRect("Slot");
    // The old child must go even though no figure arrives to take its place.
    Make("Old", slot);
    BaseLibTest::LogCapture log;
    // There is no template for 4242, so the loader returns null; the task still completes, and the
    // log names the path that failed.
    auto task = UIExtensions::AddHeroSpine(slot, 4242);
    Await(task);
    engine::Application::RunFrames(1);
    EXPECT_EQ(slot->ChildCount(), 0);
    EXPECT_TRUE(log.Contains("Hero/4242_spine.prefab"));
}

TEST_F(UIExtensionsTest, AParentThatGoesDuringTheLoadGetsNoFigure) {
    engine::RectTransform* slot = MakeRect("Slot");
    loader->gate.emplace();
    auto task = UIExtensions::AddHeroSpine(slot, 1001);
    // The parent is destroyed while the load is held, and the frame completes that before the gate
    // opens. The resumed call therefore has to notice that its parent has gone before it attaches
    // anything.
    engine::Destroy(slot->gameObject());
    engine::Application::RunFrames(1);
    loader->gate->SetResult();
    Await(task);
    GameObject* parked = ResourceManager::CreateObjFromPool(kHero);
    ASSERT_NE(parked, nullptr);  // given back, not left lying around
    EXPECT_EQ(parked->transform()->Parent(), nullptr);
    auto refused = UIExtensions::AddHeroSpine(nullptr, 1001);  // refused, logged
    // The task is finished on return, so a refused call needs no wait.
    EXPECT_TRUE(refused.IsDone());
}

}  // namespace
