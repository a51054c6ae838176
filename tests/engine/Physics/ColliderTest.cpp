/*
 * Checks the bounds, closest points and ray hits of box, sphere and capsule colliders against
 * values worked out by hand, and the kept bounds of a box against a fresh calculation. Place
 * builds an object from a Pose, a collider is added and shaped, and positions and extents go
 * through ExpectNear, which allows a small error. The last two tests compare raw float bits
 * instead, since there the kept result must equal the fresh one exactly. Those two carry one box
 * through a list of changes, so the order of their rows matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/SphereCollider.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Compares by component, so the distance between the two points may slightly exceed tol. A
// mismatch is recorded and the test goes on; what names the table row in the message.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

struct Pose {
    // Every argument has a default, so {} is the identity pose and {{1, 2, 3}} sets the position
    // alone. The constructor is not explicit, which lets the tables write poses as nested braces.
    Pose(Vector3 p = {}, Vector3 e = {}, Vector3 s = {1, 1, 1}) : pos(p), euler(e), scale(s) {}
    Vector3 pos, euler, scale;
};

// The pose is local: under a parent it is combined with the parent's position, rotation and scale,
// so expected world values have to count both.
GameObject* Place(const char* name, const Pose& p, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(p.pos);
    go->transform()->SetLocalEulerAngles(p.euler);
    go->transform()->SetLocalScale(p.scale);
    return go;
}

// Half the square root of 2: the reach along x or z of a unit box turned 45 degrees about y, and
// also each component of a unit vector halfway between two axes.
constexpr float kHalfDiag = 0.70710678f;

using ColliderTest = EngineFixture;

TEST_F(ColliderTest, BoxBoundsFollowRotationScaleAndCentre) {
    struct Case {
        const char* what;
        Pose pose;
        Vector3 center, size;
        Vector3 wantCenter, wantExtents;
    };
    // Extents are half sizes along the world axes and stay positive under a negative scale: -2 on
    // x gives 1. In the laser band row the centre's z of 0.5 is scaled by 12 to 6, and the 90
    // degree turn carries local z onto world x. The half length 0.5 * 12 = 6 goes the same way,
    // which gives centre (6, 0, 0) and extents (6, 0.25, 0.25).
    const Case cases[] = {
        {"unit box", {{1, 2, 3}}, {}, {1, 1, 1}, {1, 2, 3}, {0.5f, 0.5f, 0.5f}},
        {"scaled, sized", {{0, 0, 0}, {}, {2, 3, 4}}, {}, {1, 1, 2}, {0, 0, 0}, {1, 1.5f, 4}},
        {"negative scale", {{0, 0, 0}, {}, {-2, 1, 1}}, {}, {1, 1, 1}, {0, 0, 0}, {1, 0.5f, 0.5f}},
        {"rotated 45 about y", {{0, 0, 0}, {0, 45, 0}}, {}, {1, 1, 1}, {0, 0, 0}, {kHalfDiag, 0.5f, kHalfDiag}},
        {"rotated 90, stretched along local x", {{0, 0, 0}, {0, 90, 0}, {4, 1, 1}}, {}, {1, 1, 1}, {0, 0, 0}, {0.5f, 0.5f, 2}},
        {"centre offset is scaled and rotated", {{1, 0, 0}, {0, 90, 0}, {2, 2, 2}}, {0, 0, 0.5f}, {1, 1, 1}, {2, 0, 0}, {1, 1, 1}},
        {"laser band", {{0, 0, 0}, {0, 90, 0}, {0.5f, 0.5f, 12}}, {0, 0, 0.5f}, {1, 1, 1}, {6, 0, 0}, {6, 0.25f, 0.25f}},
        {"zero scale: a point at the centre", {{3, 4, 5}, {0, 30, 0}, {0, 0, 0}}, {1, 1, 1}, {2, 2, 2}, {3, 4, 5}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto* box = Place(c.what, c.pose)->AddComponent<BoxCollider>();
        box->SetCenter(c.center);
        box->SetSize(c.size);
        Bounds b = box->Bounds();
        ExpectNear(b.center, c.wantCenter, c.what);
        ExpectNear(b.extents, c.wantExtents, c.what);
    }
}

TEST_F(ColliderTest, BoundsFollowTheParentAndLaterTransformChanges) {
    // The child's local x of 1 is doubled by the parent's scale before the parent's 10 is added,
    // which gives 12; the half size 0.5 doubles to 1.
    GameObject* parent = Place("Parent", {{10, 0, 0}, {}, {2, 2, 2}});
    auto* box = Place("Body", {{1, 0, 0}}, parent->transform())->AddComponent<BoxCollider>();
    ExpectNear(box->Bounds().center, {12, 0, 0}, "under a scaled parent");
    ExpectNear(box->Bounds().extents, {1, 1, 1}, "under a scaled parent");

    // Nothing on the box is touched here, yet it must answer from its new place: 0 + 2 * 1 = 2 on
    // x and 5 on y.
    parent->transform()->SetPosition({0, 5, 0});
    ExpectNear(box->Bounds().center, {2, 5, 0}, "after the parent moved");
    box->transform()->SetLocalScale({0, 0, 0});
    ExpectNear(box->Bounds().extents, {0, 0, 0}, "shrunk to nothing");
    // With zero extents the bounds are a single point, so the closest point is the centre, however
    // far away the query lies.
    EXPECT_FALSE(box->HasVolume());
    ExpectNear(box->ClosestPointOnBounds({9, 9, 9}), {2, 5, 0}, "closest point of a shrunk box");
}

// A box keeps its bounds between reads: every change after a read shows at the next one, and a copy
// placed elsewhere answers for its own place.
TEST_F(ColliderTest, KeptBoxBoundsFollowEveryChangeAfterARead) {
    GameObject* parent = Place("Parent", {{10, 0, 0}});
    auto* box = Place("Body", {{1, 0, 0}}, parent->transform())->AddComponent<BoxCollider>();
    ExpectNear(box->Bounds().center, {11, 0, 0}, "first read");
    box->SetSize({4, 2, 2});
    ExpectNear(box->Bounds().extents, {2, 1, 1}, "after a new size");
    box->SetCenter({0, 1, 0});
    ExpectNear(box->Bounds().center, {11, 1, 0}, "after a new centre");
    // A turn of 90 degrees about y carries local +x to world -z, so the child's offset (1, 0, 0)
    // becomes (0, 0, -1) from the parent at x = 10, and the extents 2 and 1 swap between x and z.
    // No setter of the box or its own transform is called, so the change has to be noticed through
    // the parent.
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    ExpectNear(box->Bounds().extents, {1, 1, 2}, "after the parent turned");
    ExpectNear(box->Bounds().center, {10, 1, -1}, "after the parent turned");

    // Placed at (0, 0, 5) without rotation, the copy is free of the parent's turn: its extents are
    // (2, 1, 1) again, and its centre adds the copied offset of 1 on y. Bounds carried over from
    // the source would still show (10, 1, -1).
    GameObject* copy = Instantiate(box->gameObject(), Vector3(0, 0, 5), Quaternion::Identity());
    auto* kept = copy->GetComponent<BoxCollider>();
    ASSERT_NE(kept, nullptr);
    ExpectNear(kept->Bounds().center, {0, 1, 5}, "the copy");
    ExpectNear(kept->Bounds().extents, {2, 1, 1}, "the copy");
}

TEST_F(ColliderTest, SphereAndCapsuleBounds) {
    // The radius is left at its default of 0.5; times the largest scale, 3, it gives 1.5 on each
    // axis, because a sphere stays round under an uneven scale.
    auto* sphere = Place("Sphere", {{1, 1, 1}, {}, {1, 3, 2}})->AddComponent<SphereCollider>();
    ExpectNear(sphere->Bounds().extents, {1.5f, 1.5f, 1.5f}, "sphere takes the largest scale");

    struct Case {
        const char* what;
        Pose pose;
        int direction;
        float radius, height;
        Vector3 wantExtents;
    };
    // Direction 0, 1 or 2 lays the axis along local x, y or z. The radius takes the larger scale
    // across the axis, the height the scale along it: with scale (2, 1, 3) along z, the radius is
    // 0.5 * 2 = 1 and half the height is 2 * 3 / 2 = 3. The height includes the caps, so a height
    // of 0.5 with radius 1 leaves no straight part and the radius alone sets the extents.
    const Case cases[] = {
        {"upright", {}, 1, 0.5f, 2, {0.5f, 1, 0.5f}},
        {"along x", {}, 0, 0.5f, 3, {1.5f, 0.5f, 0.5f}},
        {"along z, scaled", {{0, 0, 0}, {}, {2, 1, 3}}, 2, 0.5f, 2, {1, 1, 3}},
        {"height below the diameter is a sphere", {}, 1, 1, 0.5f, {1, 1, 1}},
        {"upright turned on its side", {{0, 0, 0}, {0, 0, 90}}, 1, 0.5f, 2, {1, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        auto* cap = Place(c.what, c.pose)->AddComponent<CapsuleCollider>();
        cap->SetDirection(c.direction);
        cap->SetRadius(c.radius);
        cap->SetHeight(c.height);
        ExpectNear(cap->Bounds().center, c.pose.pos, c.what);
        ExpectNear(cap->Bounds().extents, c.wantExtents, c.what);
    }
}

TEST_F(ColliderTest, ClosestPointOnExactShapeAndOnBounds) {
    auto* box = Place("RotatedBox", {{0, 0, 0}, {0, 45, 0}})->AddComponent<BoxCollider>();
    auto* sphere = Place("Sphere", {{10, 0, 0}})->AddComponent<SphereCollider>();
    sphere->SetRadius(1);
    auto* capsule = Place("Capsule", {{-10, 0, 0}})->AddComponent<CapsuleCollider>();  // segment y in [-0.5, 0.5]

    struct Case {
        const char* what;
        const Collider* collider;
        Vector3 point;
        // exact is the nearest point of the shape itself, onBounds that of its axis-aligned
        // bounds; they differ where the bounds reach past the shape.
        Vector3 exact, onBounds;
    };
    // For the capsule's rounded edge, the nearest segment point is (-10, 0.5, 0). The query lies
    // (1.5, 2, 0) from it, a length of 2.5, and one radius of 0.5 that way is (0.3, 0.4, 0), hence
    // (-9.7, 0.9, 0). The bounds clamp each coordinate by itself, to (-9.5, 1, 0). The query (0.6,
    // 0, 0.6) is inside the turned box's bounds but outside the box, so only the exact answer
    // moves.
    const Case cases[] = {
        {"box, beyond a rotated corner", box, {2, 0, 0}, {kHalfDiag, 0, 0}, {kHalfDiag, 0, 0}},
        {"box, off a rotated face", box, {1, 0, 1}, {0.3535534f, 0, 0.3535534f}, {kHalfDiag, 0, kHalfDiag}},
        {"box, inside a rotated corner of the bounds", box, {0.6f, 0, 0.6f}, {0.3535534f, 0, 0.3535534f}, {0.6f, 0, 0.6f}},
        {"box, inside", box, {0.1f, 0.2f, 0}, {0.1f, 0.2f, 0}, {0.1f, 0.2f, 0}},
        {"sphere, diagonal", sphere, {12, 2, 0}, {10 + kHalfDiag, kHalfDiag, 0}, {11, 1, 0}},
        {"sphere, inside", sphere, {10.5f, 0, 0}, {10.5f, 0, 0}, {10.5f, 0, 0}},
        {"capsule, beside the segment", capsule, {-8, 0.25f, 0}, {-9.5f, 0.25f, 0}, {-9.5f, 0.25f, 0}},
        {"capsule, above the cap", capsule, {-10, 5, 0}, {-10, 1, 0}, {-10, 1, 0}},
        {"capsule, off the rounded edge", capsule, {-8.5f, 2.5f, 0}, {-9.7f, 0.9f, 0}, {-9.5f, 1, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(c.collider->ClosestPoint(c.point), c.exact, std::string(c.what) + " (exact)");
        ExpectNear(c.collider->ClosestPointOnBounds(c.point), c.onBounds, std::string(c.what) + " (bounds)");
    }
}

TEST_F(ColliderTest, PointsInsideComeBackUnchangedSoContainmentTestsAreExact) {
    // The uneven position, angle and scale bring rounding into the calculation, which round
    // numbers could hide.
    auto* box = Place("Door", {{3.3f, 0.7f, -1.9f}, {0, 33, 0}, {1.7f, 1, 2.3f}})->AddComponent<BoxCollider>();
    const Vector3 inside[] = {{3.3f, 0.7f, -1.9f}, {3.5f, 0.9f, -1.5f}, {3.1f, 0.3f, -2.4f}};
    for (Vector3 p : inside) {
        Vector3 q = box->ClosestPoint(p);
        // Containment can be told by comparing the closest point with the query, so for a point
        // inside any rounding must stay below a distance of 1e-5, whose square is the limit here.
        EXPECT_LT((q - p).SqrMagnitude(), 1e-10f);
        q = box->ClosestPointOnBounds(p);
        EXPECT_LT((q - p).SqrMagnitude(), 1e-10f);
    }
    // The box is 1 high around y = 0.7, so its top is at 1.2 and this point lies 3.8 above it, far
    // past the limit.
    Vector3 outside{3.3f, 5, -1.9f};
    EXPECT_GT((box->ClosestPoint(outside) - outside).SqrMagnitude(), 1e-10f);
}

TEST_F(ColliderTest, RayAgainstEachShape) {
    // The three shapes share one place without disturbing each other, because each ray is put to
    // one collider directly.
    auto* box = Place("Box", {{5, 0, 0}, {0, 45, 0}})->AddComponent<BoxCollider>();
    auto* sphere = Place("Sphere", {{5, 0, 0}})->AddComponent<SphereCollider>();
    auto* capsule = Place("Capsule", {{5, 0, 0}})->AddComponent<CapsuleCollider>();  // upright, r 0.5, h 2

    struct Case {
        const char* what;
        const Collider* collider;
        Ray ray;
        float maxDistance;
        bool hit;
        float distance;
        // Zero marks a row whose normal is not compared, such as the ray that meets a box edge,
        // where two faces join and either normal would do.
        Vector3 normal;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The face-on ray starts 3 * 1.4142 = 4.2426 from the box centre and meets the face 0.5
    // earlier, at 3.7426: distance counts world units, although the direction (1, 0, 1) is longer
    // than 1. The corner lies at 5 - 0.7071 = 4.2929, so a limit of 4.3 reaches it and 4 does not.
    // A ray that starts inside a shape reports no hit, while one that just touches the sphere
    // does.
    const Case cases[] = {
        {"box face on", box, Ray({2, 0, -3}, {1, 0, 1}), inf, true, 2.6464466f * 1.4142136f, {-kHalfDiag, 0, -kHalfDiag}},
        {"box corner within reach", box, Ray({0, 0, 0}, {1, 0, 0}), 4.3f, true, 5 - kHalfDiag, {}},
        {"box from above", box, Ray({5, 9, 0}, {0, -1, 0}), inf, true, 8.5f, {0, 1, 0}},
        {"box too far", box, Ray({0, 0, 0}, {1, 0, 0}), 4, false, 0, {}},
        {"box behind", box, Ray({0, 0, 0}, {-1, 0, 0}), inf, false, 0, {}},
        {"box from inside", box, Ray({5, 0, 0}, {1, 0, 0}), inf, false, 0, {}},
        {"box missed beside", box, Ray({0, 0, 2}, {1, 0, 0}), inf, false, 0, {}},
        {"sphere head on", sphere, Ray({0, 0, 0}, {1, 0, 0}), inf, true, 4.5f, {-1, 0, 0}},
        {"sphere from inside", sphere, Ray({5.1f, 0, 0}, {1, 0, 0}), inf, false, 0, {}},
        {"sphere grazed", sphere, Ray({0, 0.5f, 0}, {1, 0, 0}), inf, true, 5, {0, 1, 0}},
        {"capsule side", capsule, Ray({0, 0.3f, 0}, {1, 0, 0}), inf, true, 4.5f, {-1, 0, 0}},
        {"capsule top cap", capsule, Ray({5, 9, 0}, {0, -1, 0}), inf, true, 8, {0, 1, 0}},
        {"capsule along its axis from below", capsule, Ray({5, -3, 0}, {0, 1, 0}), inf, true, 2, {0, -1, 0}},
        {"capsule passes over the cap", capsule, Ray({0, 1.2f, 0}, {1, 0, 0}), inf, false, 0, {}},
        {"capsule moving away", capsule, Ray({7, 0, 0}, {1, 0, 0}), inf, false, 0, {}},
        {"zero direction", sphere, Ray({0, 0, 0}, {0, 0, 0}), inf, false, 0, {}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // A wrong answer ends the test at once, since the checks below read hit and make sense
        // only when a hit was both expected and found.
        ASSERT_EQ(c.collider->Raycast(c.ray, hit, c.maxDistance), c.hit) << c.what;
        if (!c.hit) continue;
        EXPECT_EQ(hit.collider, c.collider) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
        ExpectNear(hit.point, c.ray.GetPoint(c.distance), c.what);
        if (c.normal != Vector3::Zero()) ExpectNear(hit.normal, c.normal, c.what);
    }
}

TEST_F(ColliderTest, CopiesKeepTheShape) {
    GameObject* go = Place("Model", {{1, 0, 0}});
    auto* cap = go->AddComponent<CapsuleCollider>();
    cap->SetDirection(2);
    cap->SetRadius(0.25f);
    cap->SetHeight(3);
    cap->SetCenter({0, 1, 0});
    cap->SetIsTrigger(true);
    GameObject* copy = Instantiate(go);
    auto* c2 = copy->GetComponent<CapsuleCollider>();
    // The test stops here rather than use a null pointer; the next check makes sure the copy has a
    // collider of its own and not the source's.
    ASSERT_NE(c2, nullptr);
    ASSERT_NE(c2, cap);
    EXPECT_EQ(c2->Direction(), 2);
    EXPECT_EQ(c2->Radius(), 0.25f);
    EXPECT_EQ(c2->Height(), 3);
    EXPECT_TRUE(c2->IsTrigger());
    ExpectNear(c2->Bounds().extents, cap->Bounds().extents, "copy");

    // A refused value leaves the earlier direction in place; it is neither clamped nor reset to a
    // default.
    cap->SetDirection(7);  // refused
    EXPECT_EQ(cap->Direction(), 2);
}

}  // namespace

// The kept bounds of a box that moved, turned or was scaled are the same bits as the box worked out
// from nothing, whatever came before: a move alone reuses the box's offset and extents, and a change
// of any other input, down to the sign of a zero, works them out again.
TEST_F(ColliderTest, KeptBoxBoundsHaveTheBitsOfAFreshBox) {
    const float inf = std::numeric_limits<float>::infinity();
    // pos goes to the box's own transform, euler and scale to its parent, and centre to the
    // collider.
    struct Step {
        Vector3 pos, euler, scale = {1, 1, 1};
        Vector3 centre = {0.3f, -0.7f, 1.1f};
        const char* what;
    };
    struct Case {
        Vector3 size;
        std::vector<Step> steps;
    };
    // The rows of one case act on the same box in turn, so what a row tests depends on the row
    // before: -0 followed by +0 changes nothing but a sign bit. A centre near 1e30 or at infinity
    // swallows the box's small offset, so the offset could not be won back from such a centre
    // afterwards.
    const Case cases[] = {
        {{1, 2, 3},
         {{{1.5f, 0, -2}, {0, 33, 0}, {1, 1, 1}, {0.3f, -0.7f, 1.1f}, "first read"},
          {{-0.0f, 0, 0}, {0, 33, 0}, {1, 1, 1}, {0.3f, -0.7f, 1.1f}, "moved to -0"},
          {{0.0f, 0, 0}, {0, 33, 0}, {1, 1, 1}, {0.3f, -0.7f, 1.1f}, "moved to +0"},
          {{1e30f, -1e-30f, 7}, {0, 33, 0}, {1, 1, 1}, {0.3f, -0.7f, 1.1f}, "moved far"},
          {{inf, 0, -inf}, {0, 33, 0}, {1, 1, 1}, {0.3f, -0.7f, 1.1f}, "moved to infinity"},
          {{2, 0, 2}, {0, 34, 0}, {1, 1, 1}, {0.3f, -0.7f, 1.1f}, "turned"},
          {{2, 0, 3}, {0, 34, 0}, {1, 1, 1}, {0.3f, -0.7f, 1.1f}, "moved after the turn"}}},
        {{2, 2, 2},
         {{{0, 0, 0}, {10, 20, 30}, {-1, 1, 1}, {0.3f, -0.7f, 1.1f}, "mirrored"},
          {{4, 0, 0}, {10, 20, 30}, {-1, 1, 1}, {0.3f, -0.7f, 1.1f}, "mirrored, moved"},
          {{4, 0, 0}, {10, 20, 30}, {1, 1, 1}, {0.3f, -0.7f, 1.1f}, "mirror undone"},
          {{5, 0, 0}, {10, 20, 30}, {0, 0, 0}, {0.3f, -0.7f, 1.1f}, "scaled to nothing"},
          {{6, 0, 0}, {10, 20, 30}, {-0.0f, 1, 1}, {0.3f, -0.7f, 1.1f}, "scale of -0"},
          {{6, 1, 0}, {10, 20, 30}, {-0.0f, 1, 1}, {-0.0f, 0, 0}, "centre of -0"},
          {{6, 2, 0}, {10, 20, 30}, {-0.0f, 1, 1}, {0.0f, 0, 0}, "centre of +0"},
          {{6, 3, 0}, {10, 20, 30}, {-0.0f, 1, 1}, {0.0f, 0, 0}, "moved again"}}},
    };
    // Copies the six floats of the centre and extents as integers. Float comparison would take -0
    // and +0 as equal, and a NaN, which infinite positions can produce, as different from itself;
    // the bits settle both cases. This relies on Bounds starting with those six floats and nothing
    // between them.
    auto bits = [](const Bounds& b) {
        std::array<uint32_t, 6> out{};
        std::memcpy(out.data(), &b, sizeof(out));
        return out;
    };
    for (const Case& c : cases) {
        // Each case gets a new parent and box, so its first row is a true first read with nothing
        // kept from the case before.
        GameObject* parent = Place("Parent", {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}});
        auto* box = Place("Body", {}, parent->transform())->AddComponent<BoxCollider>();
        box->SetSize(c.size);
        for (const Step& s : c.steps) {
            // The parent turns and scales, the child moves: both reach the box through the chain.
            parent->transform()->SetLocalEulerAngles(s.euler);
            parent->transform()->SetLocalScale(s.scale);
            box->transform()->SetLocalPosition(s.pos);
            // Inputs are set again on every step, even where the row repeats the old value, so a
            // setter call that brings nothing new must not spoil the result either.
            box->SetCenter(s.centre);
            // Read before WorldBox is asked, so the value is taken just as the changes left it.
            const Bounds kept = box->Bounds();
            EXPECT_EQ(bits(kept), bits(box->WorldBox().AxisAlignedBounds())) << s.what;
            // No input changes between the two reads, so the second must give the same bits as the
            // first.
            EXPECT_EQ(bits(box->Bounds()), bits(kept)) << s.what << " (read twice)";
        }
    }
}

// Each change of one input alone after a read (a move here or above, a turn or a scale above, a new
// parent, a new centre or size, down to the sign of a zero, nothing at all) gives the bits of the
// box worked out from nothing: the kept bounds, the kept offset for a move alone and the kept
// rotation and scale each follow the change that concerns them.
TEST_F(ColliderTest, KeptBoxBoundsFollowEachSingleChange) {
    // Three levels, so that changes can come from the box, from its parent or from one level
    // higher. Other stands outside this chain with a turn of its own and becomes the new parent
    // later.
    GameObject* grand = Place("Grand", {{0, 0, 0}, {0, 20, 0}, {1, 1, 1}});
    GameObject* parent = Place("Parent", {{1, 0, 0}, {}, {1, 2, 1}}, grand->transform());
    GameObject* other = Place("Other", {{-4, 0, 3}, {0, 0, 45}, {1, 1, 1}});
    auto* box = Place("Body", {{0.5f, 0, 0}}, parent->transform())->AddComponent<BoxCollider>();
    box->SetSize({1, 2, 3});
    box->SetCenter({0.25f, 0.5f, 0});
    Transform* t = box->transform();
    // change runs when the loop calls it, not when the table is built. The lambdas refer to the
    // local pointers, which outlive the table.
    struct Step { const char* what; std::function<void()> change; };
    // The changes add up: each row starts from the state the row before it left. Setting the
    // parent to the identity rotation writes the rotation it already has, and the scale of -1 on z
    // mirrors the box from then on. The moves after a turn or a new parent check that a kept
    // offset belongs to the new rotation and not to the old one.
    const Step steps[] = {
        {"nothing", [] {}},
        {"the box moves", [&] { t->SetLocalPosition({0.75f, 0, 0}); }},
        {"the parent moves", [&] { parent->transform()->SetLocalPosition({1, 0, 2}); }},
        {"the grandparent moves", [&] { grand->transform()->SetLocalPosition({0, 3, 0}); }},
        {"the grandparent turns", [&] { grand->transform()->SetLocalEulerAngles({0, 50, 0}); }},
        {"the box moves after the turn", [&] { t->SetLocalPosition({1, 0, 0}); }},
        {"the parent scales", [&] { parent->transform()->SetLocalScale({2, 2, -1}); }},
        {"the parent turns to the same rotation", [&] { parent->transform()->SetLocalRotation(Quaternion::Identity()); }},
        {"the centre turns to -0", [&] { box->SetCenter({-0.0f, 0, 0}); }},
        {"the centre turns to +0", [&] { box->SetCenter({0.0f, 0, 0}); }},
        {"the size turns to -0 on x", [&] { box->SetSize({-0.0f, 2, 3}); }},
        {"the size grows", [&] { box->SetSize({5, 2, 3}); }},
        {"the box gets a new parent", [&] { t->SetParent(other->transform(), false); }},
        {"the box moves below it", [&] { t->SetLocalPosition({0, -1, 0}); }},
        {"the new parent moves to -0", [&] { other->transform()->SetLocalPosition({-0.0f, -0.0f, -0.0f}); }},
    };
    // Bits are needed here too: a centre, size or position that goes to -0 could pass unnoticed
    // under float comparison.
    auto bits = [](const Bounds& b) {
        std::array<uint32_t, 6> out{};
        std::memcpy(out.data(), &b, sizeof(out));
        return out;
    };
    // Fills the kept bounds, so that even the "nothing" row comes after a read; for later rows the
    // reads of the row before do this.
    box->Bounds();
    for (const Step& s : steps) {
        s.change();
        const Bounds kept = box->Bounds();
        EXPECT_EQ(bits(kept), bits(box->WorldBox().AxisAlignedBounds())) << s.what;
        EXPECT_EQ(bits(box->Bounds()), bits(kept)) << s.what << " (read twice)";
    }
}
