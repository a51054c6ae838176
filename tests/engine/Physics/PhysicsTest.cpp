/*
 * Runs ray, sphere and box queries of Physics against small scenes whose shapes have known places
 * and sizes. The fixture names two layers and builds one object for a collider at a time; the
 * tests then compare the names of the objects found, so order counts as well as content. Ray hits
 * are expected by distance, with ties in the order of enabling. Layer names and the trigger
 * setting are static state, so they are set again before each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/LayerMask.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/SphereCollider.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class PhysicsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Make and GetMask look layers up by these names, so they must be set before the first
        // object or mask is made.
        LayerMask::SetLayerName(8, "Monster");
        LayerMask::SetLayerName(9, "Hero");
        Physics::SetQueriesHitTriggers(true);
    }

    // Adds the collider last, once layer and position are set, and returns it so that a test can
    // reach the object and its transform. The order of calls is also the order of enabling, which
    // decides between equal distances.
    template <class C>
    C* Make(const char* name, Vector3 pos, const char* layer = "Monster") {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(LayerMask::NameToLayer(layer));
        go->transform()->SetPosition(pos);
        return go->AddComponent<C>();
    }

    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.gameObject()->Name());
        return out;
    }
    static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (const Collider* c : cs) out.push_back(c->gameObject()->Name());
        return out;
    }
};

using Strings = std::vector<std::string>;

// Along x the shapes reach 0.5 from their centres, so a ray from the origin meets M1 at 2.5, H2 at
// 5.5, M2 at 6 and M3 at 8.5. Off starts at y = 2.5, above the line, and must be in no result.
TEST_F(PhysicsTest, RaycastAllFiltersByLayerAndSortsByDistance) {
    // Created out of distance order, on two layers.
    Make<SphereCollider>("M3", {9, 0, 0});
    Make<BoxCollider>("M1", {3, 0, 0});
    Make<BoxCollider>("H2", {6, 0, 0}, "Hero");
    Make<CapsuleCollider>("M2", {6.5f, 0, 0});
    Make<BoxCollider>("Off", {5, 3, 0});

    const uint32_t monster = LayerMask::GetMask({"Monster"});
    const uint32_t both = LayerMask::GetMask({"Monster", "Hero"});
    struct Case {
        const char* what;
        Vector3 from, to;
        uint32_t mask;
        Strings want;
    };
    const Case cases[] = {
        {"monsters along the whole line", {0, 0, 0}, {20, 0, 0}, monster, {"M1", "M2", "M3"}},
        {"both layers", {0, 0, 0}, {20, 0, 0}, both, {"M1", "H2", "M2", "M3"}},
        {"segment stops short of M3", {0, 0, 0}, {8, 0, 0}, monster, {"M1", "M2"}},
        {"from the far end", {20, 0, 0}, {0, 0, 0}, monster, {"M3", "M2", "M1"}},
        {"from inside M1: not hit", {3, 0, 0}, {20, 0, 0}, monster, {"M2", "M3"}},
        {"empty mask", {0, 0, 0}, {20, 0, 0}, 0, {}},
    };
    // Reused for all cases: the last expects no hits right after a case with two, so the query has
    // to clear old results.
    std::vector<RaycastHit> hits;
    for (const Case& c : cases) {
        Vector3 d = c.to - c.from;
        // The limit has to count in world units, not in multiples of the direction: with d = (8,
        // 0, 0), 8 multiples would reach x = 64 and hit M3.
        Physics::RaycastAll(Ray(c.from, d), hits, d.Magnitude(), c.mask);
        EXPECT_EQ(Names(hits), c.want) << c.what;
        for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance) << c.what;
    }
    EXPECT_EQ(Names(Physics::RaycastAll(Ray({0, 0, 0}, {1, 0, 0}), 100, both)).size(), 4u);

    RaycastHit nearest;
    ASSERT_TRUE(Physics::Raycast({20, 0, 0}, {-1, 0, 0}, nearest, 100, both));
    EXPECT_EQ(nearest.gameObject()->Name(), "M3");
    // Coming from x = 20, the ray meets the side of M3 at 9.5, and 20 - 9.5 = 10.5.
    EXPECT_NEAR(nearest.distance, 10.5f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, nearest, 100, both));
}

// All three boxes are hit at 2.5, so the tie rule alone orders them. Switching A off and on moves
// it behind C, and the single Raycast must pick the same first hit as the list.
TEST_F(PhysicsTest, EqualDistancesKeepTheOrderOfEnabling) {
    auto* a = Make<BoxCollider>("A", {3, 0, 0});
    Make<BoxCollider>("B", {3, 0, 0});
    Make<BoxCollider>("C", {3, 0, 0});
    EXPECT_EQ(Names(Physics::RaycastAll(Ray({0, 0, 0}, {1, 0, 0}))), (Strings{"A", "B", "C"}));
    a->SetEnabled(false);
    a->SetEnabled(true);  // now enabled last
    EXPECT_EQ(Names(Physics::RaycastAll(Ray({0, 0, 0}, {1, 0, 0}))), (Strings{"B", "C", "A"}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {1, 0, 0}), hit));
    EXPECT_EQ(hit.gameObject()->Name(), "B");
}

// Takes colliders out of the queries by switching them off, scaling them to nothing, destroying
// them or making their object or its parent inactive. All but the destroyed one return once the
// change is undone.
TEST_F(PhysicsTest, OnlyEnabledCollidersOfActiveObjectsWithVolumeTakePart) {
    auto* disabled = Make<BoxCollider>("Disabled", {2, 0, 0});
    auto* inactive = Make<BoxCollider>("Inactive", {4, 0, 0});
    auto* shrunk = Make<BoxCollider>("Shrunk", {6, 0, 0});
    auto* trigger = Make<SphereCollider>("Trigger", {8, 0, 0});
    auto* destroyed = Make<BoxCollider>("Destroyed", {10, 0, 0});
    Make<BoxCollider>("Plain", {12, 0, 0});
    GameObject* parent = GameObject::Create("Parent");
    auto* child = Make<SphereCollider>("Child", {14, 0, 0});
    child->transform()->SetParent(parent->transform());
    EXPECT_EQ(Physics::ColliderCount(), 7);

    disabled->SetEnabled(false);
    inactive->gameObject()->SetActive(false);
    shrunk->transform()->SetLocalScale({0, 0, 0});
    trigger->SetIsTrigger(true);
    DestroyImmediate(destroyed->gameObject());
    parent->SetActive(false);
    const Ray ray({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), (Strings{"Trigger", "Plain"}));
    // The sphere spans x from 3 to 9, so Inactive and Shrunk are missing because of their state,
    // not their place.
    EXPECT_EQ(Names(Physics::OverlapSphere({6, 0, 0}, 3)), (Strings{"Trigger"}));
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), (Strings{"Plain"}));
    Physics::SetQueriesHitTriggers(true);

    disabled->SetEnabled(true);
    inactive->gameObject()->SetActive(true);
    shrunk->transform()->SetLocalScale({1, 1, 1});
    parent->SetActive(true);
    // Disabled was enabled again after the others but still comes first, as the order of enabling
    // matters just for equal distances.
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), (Strings{"Disabled", "Inactive", "Shrunk", "Trigger", "Plain", "Child"}));
    EXPECT_EQ(Physics::ColliderCount(), 6);
}

// The turned box reaches 0.707 from its centre along x and z, which leaves the corners of its
// axis-aligned bounds empty. Queries aimed at such a corner tell an exact shape test from a bounds
// test.
TEST_F(PhysicsTest, OverlapQueriesTestTheExactShapes) {
    Make<SphereCollider>("Sphere", {0, 0, 0});                     // r 0.5
    auto* box = Make<BoxCollider>("Diamond", {3, 0, 0});           // turned 45 degrees: corners on the axes
    box->transform()->SetEulerAngles({0, 45, 0});
    Make<CapsuleCollider>("Capsule", {0, 0, 3});                   // upright, y in [-1, 1]
    Make<BoxCollider>("Hero", {0, 0, -3}, "Hero");

    const uint32_t monster = LayerMask::GetMask({"Monster"});
    struct SphereCase {
        const char* what;
        Vector3 center;
        float radius;
        uint32_t mask;
        Strings want;
    };
    // The point (3.6, 0, 0.6) is inside Diamond's bounds but about 0.35 from its face, so radius
    // 0.1 misses and 0.5 hits. In the first case 0.5 + 0.5 equals the distance of 1: touching
    // counts.
    const SphereCase spheres[] = {
        {"touching the sphere", {1, 0, 0}, 0.5f, Physics::kAllLayers, {"Sphere"}},
        {"in the bounds' corner beside the diamond, not touching it", {3.6f, 0, 0.6f}, 0.1f, Physics::kAllLayers, {}},
        {"on the diamond's face", {3.6f, 0, 0.6f}, 0.5f, Physics::kAllLayers, {"Diamond"}},
        {"over the capsule's cap", {0, 1.6f, 3}, 0.5f, Physics::kAllLayers, {}},
        {"reaching the capsule's cap", {0, 1.4f, 3}, 0.5f, Physics::kAllLayers, {"Capsule"}},
        {"everything", {0, 0, 0}, 10, Physics::kAllLayers, {"Sphere", "Diamond", "Capsule", "Hero"}},
        {"everything on the monster layer", {0, 0, 0}, 10, monster, {"Sphere", "Diamond", "Capsule"}},
        {"negative radius", {0, 0, 0}, -1, Physics::kAllLayers, {}},
    };
    std::vector<Collider*> found;
    for (const SphereCase& c : spheres) {
        Physics::OverlapSphere(c.center, c.radius, found, c.mask);
        EXPECT_EQ(Names(found), c.want) << c.what;
        EXPECT_EQ(Physics::CheckSphere(c.center, c.radius, c.mask), !c.want.empty()) << c.what;
    }

    struct BoxCase {
        const char* what;
        Vector3 center, half;
        Quaternion rotation;
        Strings want;
    };
    // The turned box shares Diamond's axes. Their centres are 0.849 apart along one of them, less
    // than the half sizes 0.5 + 0.4 = 0.9, so they meet.
    const BoxCase boxes[] = {
        {"box beside the diamond, in its bounds' corner", {3.6f, 0, 0.6f}, {0.1f, 0.1f, 0.1f}, Quaternion::Identity(), {}},
        {"turned box touching the diamond's face", {3.6f, 0, 0.6f}, {0.4f, 0.1f, 0.4f}, Quaternion::Euler(0, 45, 0), {"Diamond"}},
        {"box touching the sphere", {0.9f, 0, 0}, {0.4f, 0.4f, 0.4f}, Quaternion::Identity(), {"Sphere"}},
        {"box beside the capsule's rounded end", {0.45f, 1.45f, 3}, {0.1f, 0.1f, 0.1f}, Quaternion::Identity(), {}},
        {"box touching the capsule's side", {0.55f, 0, 3}, {0.1f, 0.1f, 0.1f}, Quaternion::Identity(), {"Capsule"}},
        {"long box across the line", {1.5f, 0, 0}, {2, 0.1f, 0.1f}, Quaternion::Identity(), {"Sphere", "Diamond"}},
    };
    for (const BoxCase& c : boxes) {
        Physics::OverlapBox(c.center, c.half, found, c.rotation);
        EXPECT_EQ(Names(found), c.want) << c.what;
    }
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, -3}, {1, 1, 1})), (Strings{"Hero"}));
}

TEST_F(PhysicsTest, CollidersAreMapKeysAndLeadBackToTheirObjects) {
    auto* a = Make<BoxCollider>("A", {2, 0, 0});
    auto* b = Make<SphereCollider>("B", {4, 0, 0});
    std::unordered_map<Collider*, std::string> owners{{a, "unit A"}, {b, "unit B"}};
    std::map<const Collider*, int> ordered{{a, 1}, {b, 2}};

    GameObject* copy = Instantiate(b->gameObject());
    copy->transform()->SetPosition({6, 0, 0});
    Collider* bCopy = copy->GetComponent<Collider>();
    ASSERT_NE(bCopy, b);

    std::vector<std::string> found;
    for (const RaycastHit& h : Physics::RaycastAll(Ray({0, 0, 0}, {1, 0, 0}))) {
        // The key is the collider's address, so the clone of B has no entry although it has the
        // same shape.
        auto it = owners.find(h.collider);
        found.push_back(it == owners.end() ? "none" : it->second);
        EXPECT_EQ(h.collider->gameObject(), h.gameObject());
        EXPECT_EQ(h.transform(), h.gameObject()->transform());
    }
    EXPECT_EQ(found, (Strings{"unit A", "unit B", "none"}));
    EXPECT_EQ(bCopy->gameObject()->Name(), "B(Clone)");
    EXPECT_EQ(ordered.at(b), 2);
    EXPECT_EQ(std::hash<Collider*>{}(a), std::hash<Collider*>{}(static_cast<Collider*>(a)));
}

// Nothing is stepped or synchronised between a transform change and the next query. The near side
// of the box is 0.5 before its centre: 5 - 0.5 = 4.5, then 7 - 0.5 = 6.5.
TEST_F(PhysicsTest, QueriesFollowTheTransformsAtTheTimeOfTheQuery) {
    auto* body = Make<BoxCollider>("Body", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({-5, 0, 0}, {1, 0, 0}), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    body->transform()->SetPosition({2, 0, 0});
    ASSERT_TRUE(Physics::Raycast(Ray({-5, 0, 0}, {1, 0, 0}), hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-5f);
    body->transform()->SetLocalScale({0, 0, 0});  // burrowed: shrunk to nothing
    EXPECT_FALSE(Physics::Raycast(Ray({-5, 0, 0}, {1, 0, 0}), hit));
    EXPECT_TRUE(Physics::OverlapSphere({2, 0, 0}, 1).empty());
    // A body shrunk to nothing answers with its own position; with no collider the given point
    // comes back unchanged.
    EXPECT_EQ(Physics::ClosestPoint({9, 9, 9}, body), (Vector3{2, 0, 0}));
    EXPECT_EQ(Physics::ClosestPoint({9, 9, 9}, nullptr), (Vector3{9, 9, 9}));
}

}  // namespace
