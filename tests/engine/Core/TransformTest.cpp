/*
 * Checks how Transform derives world values from local ones through a chain of parents, and how
 * reparenting, sibling order and path lookup treat the hierarchy. The earlier tests compare
 * against hand-worked numbers within a tolerance. The later ones compare bits and version
 * counters, because a transform keeps its computed world values until a change marks it dirty.
 * There a read such as Position() is part of the set-up: it makes the transform clean, so that the
 * next change shows. MakeChain and Apply build one chain twice, once read after every change and
 * once read only at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Transform.h"
#include "support/EngineFixture.h"
#include "engine/support/Probe.h"

using namespace engine;
using enginetest::LogCapture;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Gives names instead of pointers, in child index order, so that a failed comparison prints a
// readable order.
std::vector<std::string> ChildNames(const Transform* t) {
    std::vector<std::string> out;
    for (int i = 0; i < t->ChildCount(); ++i) out.push_back(t->GetChild(i)->gameObject()->Name());
    return out;
}

using TransformTest = EngineFixture;

// The child goes from no parent to a turned and scaled one, back to none, then under the parent
// again with its local values kept. Grand is turned by 20 degrees, so the conversion has to work
// through two levels and not just the direct parent.
TEST_F(TransformTest, ReparentKeepingWorldPoseWithRotationAndScale) {
    struct Parent {
        const char* what;
        Vector3 pos;
        Vector3 euler;
        Vector3 scale;
    };
    // The scales are uniform on purpose. Under a turned parent with a non-uniform scale the
    // child's old world pose would need a shear, which position, rotation and scale cannot
    // express, and the checks below could not hold.
    Parent parents[] = {
        {"translated", {5, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {"rotated and uniformly scaled", {5, -1, 2}, {0, 90, 0}, {2, 2, 2}},
        {"tilted, scaled down", {0, 3, 0}, {30, 45, 10}, {0.5f, 0.5f, 0.5f}},
    };
    for (auto& p : parents) {
        GameObject* grand = GameObject::Create("Grand");
        grand->transform()->SetPosition({1, 1, 1});
        grand->transform()->SetLocalEulerAngles({0, 0, 20});
        GameObject* parent = GameObject::Create("Parent", grand->transform());
        // World setters are used here, so the parent ends at exactly this pose although Grand is
        // moved and turned.
        parent->transform()->SetPosition(p.pos);
        parent->transform()->SetEulerAngles(p.euler);
        parent->transform()->SetLocalScale(p.scale);
        GameObject* child = GameObject::Create("Child");
        Transform* t = child->transform();
        t->SetPosition({1, 2, 3});
        t->SetEulerAngles({10, 20, 30});
        // Taken before the first SetParent, as the reference for the rotation afterwards. The
        // check compares the angle between the two rotations, so a quaternion with all its signs
        // flipped, which is the same rotation, would not matter.
        const Quaternion rot = t->Rotation();

        t->SetParent(parent->transform());  // world kept by default
        EXPECT_EQ(t->Parent(), parent->transform());
        ExpectNear(t->Position(), {1, 2, 3}, 1e-4f, p.what);
        EXPECT_LT(Quaternion::Angle(t->Rotation(), rot), 0.05f) << p.what;
        // Keeping the world scale means changing the local one: under the parent scaled by 2 the
        // child's local scale has to become 0.5.
        ExpectNear(t->LossyScale(), {1, 1, 1}, 1e-4f, p.what);

        t->SetParent(nullptr, true);
        // Without a parent local and world values are the same, so reading the local ones shows
        // that the world pose survived leaving the parent too.
        ExpectNear(t->LocalPosition(), {1, 2, 3}, 1e-4f, p.what);
        ExpectNear(t->LocalScale(), {1, 1, 1}, 1e-4f, p.what);

        t->SetParent(parent->transform(), false);  // local values kept
        ExpectNear(t->LocalPosition(), {1, 2, 3}, 1e-6f, p.what);
        // With the local values kept, the child jumps in the world: (1, 2, 3) is now read in the
        // parent's space.
        ExpectNear(t->Position(), parent->transform()->TransformPoint({1, 2, 3}), 1e-5f, p.what);
        Application::Reset();
    }
}

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->transform());
    GameObject* c = GameObject::Create("C", b->transform());
    b->transform()->SetLocalPosition({0, 1, 0});
    c->transform()->SetLocalPosition({0, 0, 1});
    ExpectNear(c->transform()->Position(), {0, 1, 1}, 1e-6f, "initial");
    a->transform()->SetPosition({10, 0, 0});
    ExpectNear(c->transform()->Position(), {10, 1, 1}, 1e-6f, "after moving the root");
    a->transform()->SetLocalScale({2, 2, 2});
    // The root's scale stretches the offsets of both nodes below it: (10, 0, 0) + 2 x ((0, 1, 0) +
    // (0, 0, 1)) = (10, 2, 2).
    ExpectNear(c->transform()->Position(), {10, 2, 2}, 1e-5f, "after scaling the root");
    b->transform()->SetLocalEulerAngles({0, 90, 0});
    // A turn of 90 degrees about y takes C's local +z to +x, while B's own offset stays: (10, 0,
    // 0) + 2 x ((0, 1, 0) + (1, 0, 0)) = (12, 2, 0).
    ExpectNear(c->transform()->Position(), {12, 2, 0}, 1e-4f, "after turning the middle");
    // The setter has to undo the whole chain. World zero is (-5, 0, 0) in A's space, (-5, -1, 0)
    // from B, and (0, -1, -5) once B's turn is undone, which is the local position that C must
    // get.
    c->transform()->SetPosition({0, 0, 0});
    ExpectNear(c->transform()->Position(), {0, 0, 0}, 1e-4f, "world position set under a transformed parent");
}

TEST_F(TransformTest, PointsDirectionsAndAxes) {
    GameObject* p = GameObject::Create("P");
    p->transform()->SetPosition({1, 2, 3});
    p->transform()->SetEulerAngles({0, 90, 0});
    p->transform()->SetLocalScale({2, 1, 3});
    GameObject* c = GameObject::Create("C", p->transform());
    c->transform()->SetLocalPosition({1, 1, 1});
    c->transform()->SetLocalScale({1, 4, 0.5f});
    Transform* t = c->transform();
    // Each pair must undo the other on a transform with a turned, unevenly scaled parent. No scale
    // in the chain is zero, since a zero axis could not be divided out again.
    for (Vector3 v : {Vector3{0, 0, 0}, Vector3{1, -2, 3}, Vector3{-5, 0.5f, 7}}) {
        ExpectNear(t->InverseTransformPoint(t->TransformPoint(v)), v, 1e-4f, "point round trip");
        ExpectNear(t->InverseTransformDirection(t->TransformDirection(v)), v, 1e-4f, "direction round trip");
        ExpectNear(t->InverseTransformVector(t->TransformVector(v)), v, 1e-4f, "vector round trip");
    }
    // Scale comes first, then rotation, then position: (1, 0, 0) becomes (2, 0, 0), the turn about
    // y makes it (0, 0, -2), and adding (1, 2, 3) gives (1, 2, 1).
    ExpectNear(p->transform()->TransformPoint({1, 0, 0}), {1, 2, 1}, 1e-5f, "scaled and turned");
    ExpectNear(p->transform()->Forward(), {1, 0, 0}, 1e-6f, "forward");
    ExpectNear(p->transform()->Right(), {0, 0, -1}, 1e-6f, "right");
    ExpectNear(p->transform()->Up(), {0, 1, 0}, 1e-6f, "up");
    ExpectNear(p->transform()->TransformDirection({0, 0, 1}), {1, 0, 0}, 1e-6f, "direction ignores scale");
    // The child is not turned against its parent, so the scales multiply axis by axis: 2 x 1, 1 x
    // 4 and 3 x 0.5.
    ExpectNear(t->LossyScale(), {2, 4, 1.5f}, 1e-5f, "lossy scale");
}

TEST_F(TransformTest, EulerAnglesLocalAndWorld) {
    GameObject* p = GameObject::Create("P");
    p->transform()->SetEulerAngles({0, 90, 0});
    GameObject* c = GameObject::Create("C", p->transform());
    c->transform()->SetLocalEulerAngles({0, 45, 0});
    ExpectNear(c->transform()->LocalEulerAngles(), {0, 45, 0}, 1e-3f, "local");
    ExpectNear(c->transform()->EulerAngles(), {0, 135, 0}, 1e-3f, "world");
    c->transform()->SetEulerAngles({0, 10, 0});
    // World 10 under a parent at 90 is a local turn of -80 degrees. The getter reports it as 280;
    // a result of -80 would fail here although it is the same rotation.
    ExpectNear(c->transform()->LocalEulerAngles(), {0, 280, 0}, 1e-3f, "local after setting world");
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    GameObject* a = GameObject::Create("A");
    a->transform()->SetPosition({1, 0, 0});
    for (Vector3 target : {Vector3{1, 0, 10}, Vector3{4, 4, 0}, Vector3{-3, 2, -5}}) {
        a->transform()->LookAt(target);
        // The expected axis is the unit vector from the object to the target: for (4, 4, 0) seen
        // from (1, 0, 0) it is (3, 4, 0) / 5 = (0.6, 0.8, 0).
        ExpectNear(a->transform()->Forward(), (target - Vector3{1, 0, 0}).Normalized(), 1e-5f, "forward");
    }
    Quaternion before = a->transform()->Rotation();
    // The offset to the target is zero and gives no direction, so the rotation left by the last
    // target of the loop has to stay as it is.
    a->transform()->LookAt(Vector3{1, 0, 0});  // at itself: unchanged
    EXPECT_EQ(a->transform()->Rotation(), before);
}

TEST_F(TransformTest, SiblingOrder) {
    GameObject* p = GameObject::Create("P");
    Transform* a = GameObject::Create("A", p->transform())->transform();
    Transform* b = GameObject::Create("B", p->transform())->transform();
    Transform* c = GameObject::Create("C", p->transform())->transform();
    struct Step {
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    // The steps build on each other: each starts from the order the one before left, so inserting
    // or moving a step changes the expectations after it. The index counts places after the child
    // is taken out: C set to 1 in C, A, B leaves A, B and goes between them. Indices outside the
    // range are clamped, 99 to the last place and -3 to the first.
    std::vector<Step> steps = {
        {[] {}, {"A", "B", "C"}},
        {[&] { c->SetAsFirstSibling(); }, {"C", "A", "B"}},
        {[&] { c->SetSiblingIndex(1); }, {"A", "C", "B"}},
        {[&] { a->SetSiblingIndex(2); }, {"C", "B", "A"}},
        {[&] { c->SetAsLastSibling(); }, {"B", "A", "C"}},
        {[&] { b->SetSiblingIndex(99); }, {"A", "C", "B"}},
        {[&] { b->SetSiblingIndex(-3); }, {"B", "A", "C"}},
        {[&] { a->SetParent(nullptr); }, {"B", "C"}},
        {[&] { a->SetParent(p->transform()); }, {"B", "C", "A"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].act();
        EXPECT_EQ(ChildNames(p->transform()), steps[i].expected) << "step " << i;
    }
    // Coming back from the root puts A at the end, behind B and C, and not at its former place.
    EXPECT_EQ(a->GetSiblingIndex(), 2);

    // Root objects have a sibling order in their scene too.
    GameObject* r2 = GameObject::Create("R2");
    // P is root 0. A was a root for one step but is under P again, so it takes no place in this
    // count.
    EXPECT_EQ(r2->transform()->GetSiblingIndex(), 1);
    r2->transform()->SetAsFirstSibling();
    auto roots = SceneManager::ActiveScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], r2);
    EXPECT_EQ(roots[1], p);
}

TEST_F(TransformTest, FindByRelativePath) {
    GameObject* root = GameObject::Create("Root");
    GameObject* panel = GameObject::Create("Panel", root->transform());
    GameObject* off = GameObject::Create("Off", panel->transform());
    // Switched off so that the cases below show that Find sees inactive objects and also walks
    // through them to reach Deep.
    off->SetActive(false);
    GameObject* deep = GameObject::Create("Deep", off->transform());
    struct Case {
        const char* path;
        GameObject* expected;
    };
    // Each part of a path names a direct child of the node reached so far. So "Off" alone finds
    // nothing, being a grandchild, and "Root" finds nothing, because the starting node is not
    // matched against its own name. A slash at the end is ignored.
    Case cases[] = {
        {"Panel", panel}, {"Panel/Off", off}, {"Panel/Off/Deep", deep}, {"", root},
        {"Panel/", panel}, {"Off", nullptr}, {"Panel/Nope", nullptr}, {"Root", nullptr},
    };
    for (auto& c : cases) {
        Transform* t = root->transform()->Find(c.path);
        EXPECT_EQ(t ? t->gameObject() : nullptr, c.expected) << "'" << c.path << "'";
    }
}

TEST_F(TransformTest, ParentingUnderItselfOrADescendantIsRefused) {
    // Made before the refused calls, so that their message falls within its lifetime.
    LogCapture logs;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->transform());
    // Accepting this would close a loop, A under B under A, and a walk up the parents would never
    // reach a root. Both refused calls must leave the existing links untouched.
    a->transform()->SetParent(b->transform());
    a->transform()->SetParent(a->transform());
    EXPECT_EQ(a->transform()->Parent(), nullptr);
    EXPECT_EQ(b->transform()->Parent(), a->transform());
    EXPECT_TRUE(logs.Contains("cannot be parented"));
}

TEST_F(TransformTest, ReparentingChangesActiveStateAndScene) {
    // s_log is static and so shared by all tests in the process; clearing it keeps this test's
    // probe from using a log set elsewhere.
    enginetest::Probe::s_log = nullptr;
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    GameObject* c = GameObject::Create("C");
    auto* probe = c->AddComponent<enginetest::Probe>();
    c->transform()->SetParent(off->transform());
    // Nobody called SetActive on C: its own flag is still on, and the inactive parent alone makes
    // it and its component inactive.
    EXPECT_FALSE(c->ActiveInHierarchy());
    EXPECT_FALSE(probe->IsActiveAndEnabled());
    c->transform()->SetParent(kept->transform());
    // Leaving the inactive parent is enough to bring C back, and it takes over the scene of the
    // new parent at the same time.
    EXPECT_TRUE(c->ActiveInHierarchy());
    EXPECT_EQ(c->GetScene(), SceneManager::KeptScene());
    c->transform()->SetParent(nullptr);
    EXPECT_EQ(c->GetScene(), SceneManager::KeptScene()) << "a new root stays in the scene it was in";
}

}  // namespace

namespace {

// The matrices agree bit for bit (signed zeros and NaNs included).
bool SameBits(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

}  // namespace

// An unrotated child's world matrix is its parent's times its local matrix (its scale on the
// diagonal, its position as the translation), exactly, whatever the parent is: turned, mirrored,
// flattened to zero or not finite.
TEST_F(TransformTest, UnrotatedChildIsTheFullProductBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { const char* what; Vector3 parentEuler; Vector3 parentScale; Vector3 childPos; Vector3 childScale; };
    // The odd values are there because zero times infinity is NaN and zero times a negative number
    // is -0. A shortcut that leaves out the zero terms of the product would give 0 in those places
    // and differ in bits.
    const Case cases[] = {
        {"plain", {}, {1, 1, 1}, {1, 2, 3}, {1, 1, 1}},
        {"turned parent", {10, 70, -30}, {1, 2, 3}, {0.5f, -2, 7}, {2, 0.5f, 1}},
        {"mirrored parent, zero child scale", {0, 180, 0}, {-1, 1, -2}, {0, 0, 1}, {0, -0.0f, 3}},
        {"parent flattened to -0", {0, 0, 0}, {-0.0f, 1, 0}, {-1, 0, 0}, {-2, 1, 0}},
        {"infinite parent scale", {0, 45, 0}, {inf, 1, 1}, {1, 0, 0}, {1, 0, 1}},
        {"infinite child scale", {30, 0, 0}, {1, 1, 1}, {0, 0, 0}, {inf, -inf, 0}},
    };
    for (const Case& c : cases) {
        GameObject* p = GameObject::Create("P");
        GameObject* k = GameObject::Create("K", p->transform());
        p->transform()->SetLocalPosition({3, -1, 2});
        p->transform()->SetLocalEulerAngles(c.parentEuler);
        p->transform()->SetLocalScale(c.parentScale);
        k->transform()->SetLocalPosition(c.childPos);
        k->transform()->SetLocalScale(c.childScale);
        // The loop below writes the diagonal and the last column only; the remaining entries,
        // among them m[3][3], are taken from the default matrix, which has to be the identity.
        Matrix4x4 local;
        const float scale[3] = {c.childScale.x, c.childScale.y, c.childScale.z};
        const float pos[3] = {c.childPos.x, c.childPos.y, c.childPos.z};
        for (int i = 0; i < 3; ++i) {
            local.m[i][i] = scale[i];
            local.m[i][3] = pos[i];
        }
        // The parent stands on the left: a point goes through the child's matrix first and then
        // through the parent's.
        const Matrix4x4 full = p->transform()->LocalToWorldMatrix() * local;
        EXPECT_TRUE(SameBits(k->transform()->LocalToWorldMatrix(), full)) << c.what;
        DestroyImmediate(p);
    }
}

// A watched transform counts a change when it, or something above it, moves, when it gets a new
// parent and when it is destroyed; changes elsewhere and repeated changes before a read do not count.
TEST_F(TransformTest, WatchedTransformsCountTheChangesThatMoveThem) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", mid->transform());
    GameObject* other = GameObject::Create("Other");
    leaf->transform()->SetWatched(true);
    // The read makes the leaf clean. A change is counted when a clean watched transform becomes
    // dirty, so without this read the first move of the root might go uncounted.
    leaf->transform()->Position();
    struct Step { const char* what; std::function<void()> change; uint64_t counted; };
    // The order matters, as each step inherits the dirty state of the last. The root's move leaves
    // the leaf unread, so scaling the middle adds nothing. Destruction counts even though the new
    // parent's change has not been read, and it comes last because the leaf cannot be used
    // afterwards.
    const Step steps[] = {
        {"a transform elsewhere moves", [&] { other->transform()->SetLocalPosition({1, 0, 0}); }, 0},
        {"the root moves", [&] { root->transform()->SetLocalPosition({1, 0, 0}); }, 1},
        {"again, before a read", [&] { mid->transform()->SetLocalScale({2, 2, 2}); }, 0},
        {"read, then it turns", [&] { leaf->transform()->Position(); leaf->transform()->SetLocalEulerAngles({0, 9, 0}); }, 1},
        {"read, then a new parent", [&] { leaf->transform()->Position(); leaf->transform()->SetParent(other->transform()); }, 1},
        {"destroyed", [&] { DestroyImmediate(leaf); }, 1},
    };
    for (const Step& s : steps) {
        // The counter is static, covering all watched transforms, so the test looks at differences
        // and not at its absolute value.
        const uint64_t before = Transform::WatchedChanges();
        s.change();
        EXPECT_EQ(Transform::WatchedChanges() - before, s.counted) << s.what;
    }
}

// The linear version changes with every change that may turn or scale a transform in the world (its
// own rotation or scale, one above it, a new parent) and stays through moves here and above, while
// the world version changes with each of them.
TEST_F(TransformTest, LinearVersionChangesWithRotationScaleAndParentButNotWithMoves) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", mid->transform());
    GameObject* other = GameObject::Create("Other");
    Transform* r = root->transform();
    Transform* m = mid->transform();
    Transform* l = leaf->transform();
    struct Step { const char* what; std::function<void()> change; bool linear; };
    // Two steps combine changes. Moving the leaf and the root together must still leave the linear
    // version alone, and scaling the root before moving it must not let the later move hide the
    // scale.
    const Step steps[] = {
        {"the leaf moves", [&] { l->SetLocalPosition({1, 0, 0}); }, false},
        {"the mid moves", [&] { m->SetLocalPosition({0, 2, 0}); }, false},
        {"the root moves by SetPosition", [&] { r->SetPosition({3, 0, -1}); }, false},
        {"the leaf and the root move", [&] { l->SetLocalPosition({1, 1, 0}); r->SetLocalPosition({-0.0f, 0, 0}); }, false},
        {"the leaf turns", [&] { l->SetLocalEulerAngles({0, 30, 0}); }, true},
        {"the leaf scales", [&] { l->SetLocalScale({2, 1, 1}); }, true},
        {"the mid turns", [&] { m->SetLocalEulerAngles({0, 0, 10}); }, true},
        {"the root scales, then moves", [&] { r->SetLocalScale({-1, 1, 1}); r->SetLocalPosition({0, 5, 0}); }, true},
        {"the leaf gets a new parent", [&] { l->SetParent(other->transform()); }, true},
        {"the leaf goes back, keeping its local values", [&] { l->SetParent(m, false); }, true},
        {"the leaf moves again", [&] { l->SetLocalPosition({4, 0, 0}); }, false},
    };
    for (const Step& s : steps) {
        // Both versions are read again before each step, so a step is compared with the state just
        // before it and not with the start.
        const uint64_t linear = l->LinearVersion();
        const uint64_t world = l->WorldVersion();
        EXPECT_NE(linear, 0u) << s.what;
        s.change();
        EXPECT_NE(l->WorldVersion(), world) << s.what;
        if (s.linear)
            EXPECT_NE(l->LinearVersion(), linear) << s.what;
        else
            EXPECT_EQ(l->LinearVersion(), linear) << s.what;
    }
}

// Setting a local position to the very bits it holds leaves a clean transform clean (same world
// version, no watched change); any other bits, a signed zero included, are a change. A node moved
// below an already dirty one still follows a later move above it.
TEST_F(TransformTest, SettingTheSameLocalPositionIsNoChange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { const char* what; Vector3 first; Vector3 second; bool changes; };
    const Case cases[] = {
        {"same value", {1, 2, 3}, {1, 2, 3}, false},
        {"same NaN bits", {nan, 0, 0}, {nan, 0, 0}, false},
        {"zero to negative zero", {0, 0, 0}, {-0.0f, 0, 0}, true},
        {"another value", {1, 2, 3}, {1, 2, 4}, true},
    };
    GameObject* root = GameObject::Create("Root");
    GameObject* leaf = GameObject::Create("Leaf", root->transform());
    Transform* t = leaf->transform();
    t->SetWatched(true);
    for (const Case& c : cases) {
        t->SetLocalPosition(c.first);
        // Reading the version also brings the transform up to date. If it were still dirty from
        // the first set, the second one would not be counted even when the bits differ.
        const uint64_t version = t->WorldVersion();
        const uint64_t watched = Transform::WatchedChanges();
        t->SetLocalPosition(c.second);
        EXPECT_EQ(t->WorldVersion() != version, c.changes) << c.what;
        EXPECT_EQ(Transform::WatchedChanges() != watched, c.changes) << c.what;
        // Checked by bits, since 0 and -0 compare equal and NaN does not equal itself. This
        // catches a setter that treats -0 as no change and keeps the old 0.
        const Vector3 held = t->LocalPosition();
        EXPECT_EQ(std::memcmp(&held, &c.second, sizeof held), 0) << c.what;
    }
    GameObject* tip = GameObject::Create("Tip", t);
    tip->transform()->SetLocalPosition({0, 1, 0});
    // Cleans the tip, and the leaf and root above it, so that the next move marks the leaf and the
    // tip anew.
    tip->transform()->Position();
    t->SetLocalPosition({5, 0, 0});  // leaf and tip dirty, unread
    // This move meets nodes that are already dirty. The reads below must contain both moves: (0,
    // 0, 7) + (5, 0, 0) + (0, 1, 0) = (5, 1, 7) for the tip.
    root->transform()->SetLocalPosition({0, 0, 7});
    EXPECT_EQ(tip->transform()->Position(), Vector3(5, 1, 7));
    EXPECT_EQ(t->Position(), Vector3(5, 0, 7));
}

namespace {

// The default scale of one makes an empty Pose the identity; a zero scale would flatten everything
// below it.
struct Pose {
    Vector3 pos;
    Vector3 euler;
    Vector3 scale{1, 1, 1};
};

// One change of a chain root -> mid -> leaf: a local value of one node, or the leaf moving under
// the root.
struct Change {
    // LeafUnderRoot uses neither node nor value: Apply takes the leaf and the root straight from
    // the chain.
    enum Field { Pos, Euler, Scale, LeafUnderRoot } field;
    int node;
    Vector3 value;
};

// Holds plain pointers, with root, mid and leaf at 0, 1 and 2, and owns nothing; the test destroys
// the root object when it is done with the chain.
struct Chain {
    Transform* t[3];
};

Chain MakeChain(const Pose (&poses)[3]) {
    Chain c{};
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", mid->transform());
    c.t[0] = root->transform();
    c.t[1] = mid->transform();
    c.t[2] = leaf->transform();
    for (int i = 0; i < 3; ++i) {
        // Set after the parents are in place, so the values are local to the parent and no
        // conversion rounds them.
        c.t[i]->SetLocalPosition(poses[i].pos);
        c.t[i]->SetLocalEulerAngles(poses[i].euler);
        c.t[i]->SetLocalScale(poses[i].scale);
    }
    return c;
}

void Apply(Chain& c, const Change& change) {
    Transform* t = c.t[change.node];
    switch (change.field) {
        case Change::Pos: t->SetLocalPosition(change.value); break;
        case Change::Euler: t->SetLocalEulerAngles(change.value); break;
        case Change::Scale: t->SetLocalScale(change.value); break;
        // With false the leaf keeps its local values, so its world pose changes by whatever the
        // mid contributed.
        case Change::LeafUnderRoot: c.t[2]->SetParent(c.t[0], false); break;
    }
}

}  // namespace

// A chain read after every change (so that moves take the kept rotation and scale) ends with the
// bits of a chain made with the same changes and read once: walks above, moves of the leaf, signed
// zeros, infinities and NaNs in the way, and changes of scale, rotation or parent between them.
TEST_F(TransformTest, MovedTransformsKeepTheBitsOfAFullComputation) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Pose poses[3];
        std::vector<Change> changes;
    };
    const Pose plain[3] = {};
    // Values such as -3.1 make rounding visible: adding the difference of two positions to an old
    // result would end in other bits than a full computation. In the NaN case such a sum would
    // also stay NaN after the root gets a finite position again.
    const Case cases[] = {
        {"the root walks", {plain[0], plain[1], plain[2]},
         {{Change::Pos, 0, {5, 0, -2}}, {Change::Pos, 0, {5.5f, 0, -2}}}},
        {"the root walks above a turned, mirrored mid",
         {{{1, 2, 3}, {}, {1, 1, 1}}, {{0.5f, 0, 1}, {0, 180, 0}, {-1, 1, 2}}, {{0, 1, 0}, {0, 0, 0}, {2, 2, 2}}},
         {{Change::Pos, 0, {-3, 0.25f, 7}}, {Change::Pos, 0, {-3.1f, 0.25f, 7}}}},
        {"the leaf moves below a scale of -0",
         {{{1, 0, 0}, {}, {1, 1, 1}}, {{0, 0, 0}, {}, {-0.0f, 1, 0}}, {{1, 2, 3}, {}, {1, 1, 1}}},
         {{Change::Pos, 2, {-1, 0, 2}}, {Change::Pos, 0, {-0.0f, 0, 0}}}},
        {"the root walks above an infinite scale",
         {{{0, 0, 0}, {}, {1, 1, 1}}, {{0, 0, 0}, {0, 45, 0}, {inf, 1, 1}}, {{1, 0, 0}, {}, {1, 0, 1}}},
         {{Change::Pos, 0, {1, -0.0f, 3}}, {Change::Pos, 2, {0, 0, 0}}}},
        {"a NaN position comes and goes", {plain[0], plain[1], plain[2]},
         {{Change::Pos, 0, {nan, 0, 0}}, {Change::Pos, 1, {0, 2, 0}}, {Change::Pos, 0, {1, 2, 3}}}},
        {"the mid scales after a walk", {plain[0], plain[1], {{1, 1, 1}, {}, {1, 1, 1}}},
         {{Change::Pos, 0, {2, 0, 0}}, {Change::Scale, 1, {3, -1, 0.5f}}, {Change::Pos, 0, {2.5f, 0, 0}}}},
        {"the leaf turns after a walk", {plain[0], {{0, 1, 0}, {}, {2, 2, 2}}, {{1, 0, 0}, {}, {1, 1, 1}}},
         {{Change::Pos, 0, {0, 0, 4}}, {Change::Euler, 2, {0, 30, 0}}, {Change::Pos, 0, {0, 0, 4.5f}}}},
        {"the root turns after a walk", {plain[0], {{0, 1, 0}, {}, {2, 2, 2}}, {{1, 0, 0}, {}, {1, 1, 1}}},
         {{Change::Pos, 0, {0, 0, 4}}, {Change::Euler, 0, {10, 0, 20}}, {Change::Pos, 2, {1, 1, 0}}}},
        {"the leaf moves under the root, which then walks",
         {plain[0], {{0, 1, 0}, {0, 90, 0}, {2, 3, 4}}, {{1, 0, 0}, {}, {1, 1, 1}}},
         {{Change::Pos, 0, {1, 0, 0}}, {Change::LeafUnderRoot, 2, {}}, {Change::Pos, 0, {1, 0, 2}}}},
    };
    // Rotation and lossy scale are compared as well as the matrix, because these are the values
    // kept from one move to the next.
    auto expectSame = [](const Transform* a, const Transform* b, const std::string& what) {
        EXPECT_TRUE(SameBits(a->LocalToWorldMatrix(), b->LocalToWorldMatrix())) << what;
        const Quaternion ra = a->Rotation(), rb = b->Rotation();
        EXPECT_EQ(std::memcmp(&ra, &rb, sizeof ra), 0) << what;
        const Vector3 sa = a->LossyScale(), sb = b->LossyScale();
        EXPECT_EQ(std::memcmp(&sa, &sb, sizeof sa), 0) << what;
    };
    for (const Case& c : cases) {
        Chain stepped = MakeChain(c.poses);
        // Gives every node kept values before the first change; otherwise that change would start
        // from a node that was never computed.
        for (Transform* t : stepped.t) t->Position();
        for (const Change& change : c.changes) {
            Apply(stepped, change);
            for (Transform* t : stepped.t) t->Position();
        }
        Chain fresh = MakeChain(c.poses);
        // No read happens in between, so the first read of this chain is in expectSame and
        // computes everything from the final local values.
        for (const Change& change : c.changes) Apply(fresh, change);
        for (int i = 0; i < 3; ++i) expectSame(stepped.t[i], fresh.t[i], std::string(c.what) + ", node " + std::to_string(i));
        DestroyImmediate(stepped.t[0]->gameObject());
        DestroyImmediate(fresh.t[0]->gameObject());
    }
}
