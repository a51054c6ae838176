/*
 * Exercises the life of scene objects and their components: deferred and refused destruction,
 * cloning of a subtree, lookup by name or type, the in-place change to a RectTransform, layer
 * names and a full reset. Each test builds a small hierarchy and acts on it; where destruction is
 * deferred, it runs frames through Application so that the pending work is carried out. Ref
 * handles are held across those frames, because a raw pointer can't tell that its object is gone.
 * The component types at the top give cloning its distinct cases: remapped, not copyable, and left
 * out quietly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/FrameLoop/Application.h"
#include "engine/Core/ComponentT.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/LayerMask.h"
#include "engine/Core/RectTransform.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Transform.h"
#include "support/EngineFixture.h"
#include "engine/support/Probe.h"

using namespace engine;
using enginetest::LogCapture;
using enginetest::Probe;

namespace {

class Spawner : public ComponentT<Spawner> {
public:
    int hp = 10;
    std::string label = "base";
    std::vector<int> path{1, 2, 3};
    Transform* muzzle = nullptr;      // inside the copied hierarchy: re-pointed
    GameObject* target = nullptr;     // outside: kept
    Ref<Transform> weakMuzzle;        // inside, as a Ref: re-pointed
    // Copied along with the other fields, so a clone starts from its original's count and adds its
    // own Awake to it.
    int awakes = 0;

protected:
    void Awake() override { ++awakes; }
    // Remap gives the counterpart inside the copy for something that belongs to the copied
    // hierarchy, and hands back the same pointer for something outside it. A reference field that
    // may point inside needs its line here; without one, the copy would go on pointing at the
    // original's parts.
    void RemapReferences(const CloneMap& map) override {
        muzzle = map.Remap(muzzle);
        target = map.Remap(target);
        weakMuzzle = map.Remap(weakMuzzle);
    }
};

class Holder : public ComponentT<Holder> {  // not copyable: left out of copies
public:
    // A unique_ptr member deletes the implicit copy constructor, which is what makes the whole
    // type impossible to copy.
    std::unique_ptr<int> owned = std::make_unique<int>(5);
};

class PerObjectState : public ComponentT<PerObjectState> {  // left out of copies by design, quietly
public:
    int token = 3;

protected:
    std::unique_ptr<Component> Clone() const override { return nullptr; }
    // Separates intent from failure: Clone returns null here, but this answer keeps the copying
    // from logging the warning that Holder causes.
    bool LeftOutOfCopies() const override { return true; }
};

class Marker : public ComponentT<Marker> {
public:
    int id = 0;
};

using GameObjectTest = EngineFixture;

// Destroy only marks the object; the end of the frame frees it together with its components, which
// is why mref dies although only the object was named.
TEST_F(GameObjectTest, DestroyIsDeferredToTheEndOfTheFrameAndRefAnswersAfterwards) {
    GameObject* go = GameObject::Create("G");
    auto* m = go->AddComponent<Marker>();
    Ref<GameObject> ref(go);
    Ref<Marker> mref(m);
    Destroy(go);
    EXPECT_TRUE(ref.Alive()) << "still there until the end of the frame";
    EXPECT_TRUE(go->IsBeingDestroyed());
    EXPECT_EQ(ref.Get(), go);
    Application::RunFrame(0.01f);
    EXPECT_FALSE(ref.Alive());
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(mref.Alive());
    // The object is already freed here, so go serves as a plain address to compare and must not be
    // dereferenced.
    EXPECT_TRUE(ref == go) << "identity survives";
    Destroy(ref.Get());  // null: harmless
}

TEST_F(GameObjectTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("G");
    auto* a = go->AddComponent<Marker>();
    auto* b = go->AddComponent<Spawner>();
    Destroy(a);
    EXPECT_EQ(go->GetComponent<Marker>(), a);
    Application::RunFrame(0.01f);
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(go->GetComponent<Spawner>(), b);
    EXPECT_EQ(go->GetAllComponents().size(), 2u);
}

TEST_F(GameObjectTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* go = GameObject::Create("G");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    // 0.4 seconds pass first, short of the 0.5 delay; the next 0.11 brings the total to 0.51 and
    // past the deadline.
    Application::Advance(0.4, 0.1f);
    EXPECT_TRUE(ref.Alive());
    Application::Advance(0.11, 0.11f);
    EXPECT_FALSE(ref.Alive());
}

TEST_F(GameObjectTest, TransformCannotBeDestroyedAlone) {
    LogCapture logs;
    GameObject* go = GameObject::Create("G");
    // Both the deferred and the immediate form are refused. The frame run afterwards shows that
    // the first call left nothing pending that would take the transform later.
    Destroy(go->transform());
    DestroyImmediate(go->transform());
    Application::RunFrame(0.01f);
    EXPECT_FALSE(go->IsDestroyed());
    EXPECT_TRUE(logs.Contains("transform cannot be destroyed"));
}

TEST_F(GameObjectTest, InstantiateCopiesTheSubtreeWithComponentFieldsAndRemapsInnerReferences) {
    LogCapture logs;
    GameObject* outside = GameObject::Create("Outside");
    GameObject* tpl = GameObject::Create("Tank");
    tpl->SetLayer(5);
    tpl->SetTag("Enemy");
    tpl->transform()->SetLocalPosition({1, 2, 3});
    GameObject* gun = GameObject::Create("Gun", tpl->transform());
    gun->transform()->SetLocalPosition({0, 1, 0});
    GameObject* hidden = GameObject::Create("Hidden", gun->transform());
    hidden->SetActive(false);
    hidden->AddComponent<Marker>()->id = 7;
    auto* s = tpl->AddComponent<Spawner>();
    s->hp = 42;
    s->label = "tiger";
    s->path = {4, 5};
    s->muzzle = gun->transform();
    s->weakMuzzle = gun->transform();
    s->target = outside;
    // Comes after the component was added to an active object, so its own Awake has already run
    // and the copied count is 1; the clone's Awake then makes it 2.
    s->SetEnabled(false);
    tpl->AddComponent<Holder>();
    gun->AddComponent<PerObjectState>();

    GameObject* copy = Instantiate(tpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Tank(Clone)");
    EXPECT_EQ(copy->Layer(), 5);
    EXPECT_EQ(copy->Tag(), "Enemy");
    EXPECT_EQ(copy->transform()->LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(copy->transform()->Parent(), nullptr);
    auto* cs = copy->GetComponent<Spawner>();
    ASSERT_NE(cs, nullptr);
    EXPECT_NE(cs, s);
    EXPECT_EQ(cs->hp, 42);
    EXPECT_EQ(cs->label, "tiger");
    EXPECT_EQ(cs->path, (std::vector<int>{4, 5}));
    EXPECT_FALSE(cs->Enabled());
    Transform* copyGun = copy->transform()->Find("Gun");
    ASSERT_NE(copyGun, nullptr);
    EXPECT_NE(copyGun, gun->transform());
    EXPECT_EQ(cs->muzzle, copyGun);
    EXPECT_EQ(cs->weakMuzzle.Get(), copyGun);
    EXPECT_EQ(cs->target, outside);
    EXPECT_EQ(cs->awakes, s->awakes + 1) << "fields are copied, then Awake runs (also when disabled)";
    EXPECT_EQ(copy->GetComponent<Holder>(), nullptr);
    EXPECT_TRUE(logs.Contains("not copyable"));
    EXPECT_FALSE(logs.Contains("PerObjectState")) << "a type left out by design gives no warning";
    EXPECT_EQ(copy->transform()->Find("Gun")->gameObject()->GetComponent<PerObjectState>(), nullptr);
    // GameObject::Find skips inactive objects, so the search starts at the active root and goes on
    // with Transform::Find, which does reach the inactive Hidden.
    GameObject* copyHidden = GameObject::Find("Tank(Clone)")->transform()->Find("Gun/Hidden")->gameObject();
    EXPECT_FALSE(copyHidden->ActiveSelf());
    EXPECT_EQ(copyHidden->GetComponent<Marker>()->id, 7);

    cs->hp = 1;
    EXPECT_EQ(s->hp, 42) << "the copy is independent";
}

// The parent sits at x = 10 and the template at x = 1. Taking the 1 as a local value gives 10 + 1
// = 11 in the world; keeping the world position leaves 1, so the local x has to become 1 - 10 =
// -9. A pose passed in is read as world space even though a parent is given.
TEST_F(GameObjectTest, InstantiatePlacement) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* tpl = GameObject::Create("T");
    tpl->transform()->SetPosition({1, 0, 0});
    struct Case {
        const char* what;
        GameObject* copy;
        Vector3 expectedWorld;
    };
    Case cases[] = {
        {"root, local values", Instantiate(tpl), {1, 0, 0}},
        {"under parent, local values", Instantiate(tpl, parent->transform()), {11, 0, 0}},
        {"under parent, world kept", Instantiate(tpl, parent->transform(), true), {1, 0, 0}},
        {"at a pose", Instantiate(tpl, Vector3{0, 5, 0}, Quaternion::Identity(), parent->transform()), {0, 5, 0}},
    };
    for (auto& c : cases) {
        Vector3 p = c.copy->transform()->Position();
        EXPECT_NEAR(p.x, c.expectedWorld.x, 1e-5f) << c.what;
        EXPECT_NEAR(p.y, c.expectedWorld.y, 1e-5f) << c.what;
    }
}

// A freed object's long name is kept and given to a later clone's root: every clone must still get
// exactly "<its original's name>(Clone)", whatever kept names there are (longer, shorter, none), and
// no live object's name may change.
TEST_F(GameObjectTest, ClonesAreNamedAfterTheirOriginalWhateverNamesWereFreedBefore) {
    GameObject* live = GameObject::Create("a_live_object_with_a_long_name");
    const std::string freed[] = {"a_freed_object_with_a_long_name", "short", "monster_model_1001(Clone)"};
    for (const std::string& name : freed) Destroy(GameObject::Create(name));
    Application::RunFrame(0.01f);
    // The lengths differ: the empty name gives just "(Clone)", the fourth outgrows the freed
    // names, and the repeated monster_1001 asks for the same text again after a clone of that name
    // was freed.
    const char* originals[] = {"monster_1001", "T", "", "an_original_whose_clone_is_longer_than_any_freed_name",
                               "monster_1001", "monster_1001", "monster_1001", "hero_1001"};
    std::vector<GameObject*> copies;
    for (const char* name : originals) {
        GameObject* tpl = GameObject::Create(name);
        copies.push_back(Instantiate(tpl));
        // A copy freed at once gives its name back: the next clones take it again.
        Destroy(Instantiate(tpl));
        Application::RunFrame(0.01f);
    }
    for (size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(copies[i]->Name(), std::string(originals[i]) + "(Clone)") << i;
    EXPECT_EQ(live->Name(), "a_live_object_with_a_long_name");
}

TEST_F(GameObjectTest, InstantiateOfInactiveTemplateAwakesAtActivation) {
    GameObject* tpl = GameObject::Create("T");
    tpl->SetActive(false);
    auto* s = tpl->AddComponent<Spawner>();
    EXPECT_EQ(s->awakes, 0);
    // Given a component, Instantiate clones the object that owns it and returns the matching
    // component of the clone, so the caller needs no lookup.
    Spawner* cs = Instantiate(s);
    ASSERT_NE(cs, nullptr);
    EXPECT_NE(cs, s);
    EXPECT_EQ(cs->awakes, 0);
    cs->gameObject()->SetActive(true);
    EXPECT_EQ(cs->awakes, 1);
    EXPECT_EQ(s->awakes, 0);
}

// A bare name also matches below the roots, while a query with a slash is a path that starts at a
// root: Canvas/Panel/Button is found, Panel/Button is not, because Panel has a parent. Inactive
// objects are passed over in both forms, and kept objects are searched as well.
TEST_F(GameObjectTest, FindByNameAndPathInLoadedScenes) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", canvas->transform());
    GameObject* button = GameObject::Create("Button", panel->transform());
    GameObject* off = GameObject::Create("Off", panel->transform());
    off->SetActive(false);
    GameObject* kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    struct Case {
        const char* query;
        GameObject* expected;
    };
    Case cases[] = {
        {"Button", button},       {"Canvas/Panel/Button", button}, {"/Canvas/Panel", panel},
        {"Off", nullptr},         {"Canvas/Panel/Off", nullptr},   {"Kept", kept},
        {"Missing", nullptr},     {"Panel/Button", nullptr},      {"Canvas", canvas},
    };
    for (auto& c : cases) EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;
}

TEST_F(GameObjectTest, ComponentLookupsInChildrenAndParents) {
    GameObject* root = GameObject::Create("R");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* b = GameObject::Create("B", a->transform());
    GameObject* off = GameObject::Create("Off", root->transform());
    off->SetActive(false);
    auto* mb = b->AddComponent<Marker>();
    mb->id = 2;
    auto* moff = off->AddComponent<Marker>();
    auto* sr = root->AddComponent<Spawner>();

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), mb);
    // The search includes the object it starts from and applies the active check to it too, so off
    // finds nothing on itself until true is passed.
    EXPECT_EQ(off->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(off->GetComponentInChildren<Marker>(true), moff);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(mb->GetComponentInParent<Spawner>(), sr);
    EXPECT_EQ(moff->GetComponentInParent<Spawner>(), sr) << "the inactive self is skipped, the active root found";
    EXPECT_EQ(b->GetComponent<Transform>(), b->transform());
    EXPECT_EQ(root->GetComponents<Component>().size(), 2u);  // transform + spawner
    Marker* added = a->GetOrAddComponent<Marker>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(a->GetOrAddComponent<Marker>(), added);
    EXPECT_EQ(a->GetComponents<Marker>().size(), 1u);
}

// An existing object can't change its type, so the upgrade puts a new RectTransform in the old
// one's place and carries over parent, sibling index, children and local position. Pointers to the
// former transform are dead from then on, and code has to fetch transform() again.
TEST_F(GameObjectTest, AddComponentRectTransformUpgradesInPlace) {
    GameObject* parent = GameObject::Create("P");
    GameObject* go = GameObject::Create("G", parent->transform());
    GameObject* child = GameObject::Create("C", go->transform());
    GameObject::Create("Sibling", parent->transform());
    go->transform()->SetAsLastSibling();
    go->transform()->SetLocalPosition({3, 4, 5});
    Ref<Transform> old(go->transform());
    EXPECT_FALSE(go->transform()->IsRect());
    RectTransform* rt = go->AddComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_FALSE(old.Alive());
    EXPECT_EQ(go->transform(), rt);
    EXPECT_EQ(go->GetComponent<RectTransform>(), rt);
    EXPECT_EQ(rt->Parent(), parent->transform());
    EXPECT_EQ(rt->GetSiblingIndex(), 1);
    EXPECT_EQ(child->transform()->Parent(), rt);
    EXPECT_EQ(rt->LocalPosition(), (Vector3{3, 4, 5}));
    // The parent has a plain transform and so no rect to anchor to, which makes the anchored
    // position equal to local x and y.
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{3, 4}));
    EXPECT_EQ(go->AddComponent<RectTransform>(), rt);
    EXPECT_EQ(go->AddComponent<Transform>(), rt);
}

TEST_F(GameObjectTest, LayersByName) {
    LogCapture logs;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Monster"), -1);
    EXPECT_TRUE(LayerMask::SetLayerName(8, "Monster"));
    EXPECT_FALSE(LayerMask::SetLayerName(9, "Monster")) << "one name, one layer";
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
    EXPECT_EQ(LayerMask::NameToLayer("Monster"), 8);
    EXPECT_EQ(LayerMask::LayerToName(8), "Monster");
    // An unknown name adds no bit: 1 for layer 0 plus 256 for layer 8 gives 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Monster", "Nope"}), (1u << 0) | (1u << 8));

    GameObject* go = GameObject::Create("G");
    EXPECT_EQ(go->Layer(), 0);
    go->SetLayer(LayerMask::NameToLayer("Monster"));
    EXPECT_EQ(go->Layer(), 8);
    go->SetLayer(40);
    // This is also what NameToLayer returns for an unknown name, so passing such a result straight
    // on leaves the object's layer as it was.
    go->SetLayer(-1);
    EXPECT_EQ(go->Layer(), 8);
    EXPECT_TRUE(logs.Contains("out of range"));

    Application::Reset();
    EXPECT_EQ(LayerMask::NameToLayer("Monster"), -1);
}

TEST_F(GameObjectTest, ResetDestroysEverythingIncludingKeptObjects) {
    GameObject* kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    // One object in the kept scene and one in the active scene, so both clean-ups are covered. The
    // handles are taken before the reset, since raw pointers to these objects can't be used after
    // it.
    Ref<GameObject> k(kept), n(GameObject::Create("Normal"));
    Application::Reset();
    EXPECT_FALSE(k.Alive());
    EXPECT_FALSE(n.Alive());
    EXPECT_EQ(SceneManager::KeptScene().RootCount(), 0);
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0);
}

}  // namespace
