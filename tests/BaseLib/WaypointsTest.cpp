/*
 * Checks how many points a Waypoints component reports and where they lie in the world: each is an
 * offset added to its object's world position, and a bad index falls back to that position.
 */
#include "BaseLib/Waypoints.h"

#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using BaseLib::Waypoints;
using engine::GameObject;
using engine::Vector3;

class WaypointsTest : public EngineFixture {};

TEST_F(WaypointsTest, CountsItsPoints) {
    auto* w = GameObject::Create("Path")->AddComponent<Waypoints>();
    EXPECT_EQ(w->PointsCount(), 0) << "no points set";
    w->points = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    EXPECT_EQ(w->PointsCount(), 3);
}

TEST_F(WaypointsTest, WorldPointsAreOffsetsFromTheWorldPositionOnly) {
    auto* root = GameObject::Create("Root")->transform();
    root->SetPosition({10, 20, 30});
    // With scale and rotation set, a point run through the whole transform would miss the expected
    // sum.
    root->SetLocalScale({3, 3, 3});
    root->SetEulerAngles({0, 90, 0});
    auto* go = GameObject::Create("Path", root);
    go->transform()->SetLocalPosition({1, 1, 1});
    go->transform()->SetLocalEulerAngles({45, 0, 30});
    auto* w = go->AddComponent<Waypoints>();
    w->points = {{0, 0, 0}, {1, -2, 0.5f}, {-7, 0, 0}};
    const Vector3 origin = go->transform()->Position();
    for (int i = 0; i < w->PointsCount(); ++i) {
        Vector3 p = w->GetWorldPoint(i);
        Vector3 expected = w->points[i] + origin;
        EXPECT_FLOAT_EQ(p.x, expected.x) << i;
        EXPECT_FLOAT_EQ(p.y, expected.y) << i;
        EXPECT_FLOAT_EQ(p.z, expected.z) << i;
    }
}

TEST_F(WaypointsTest, AnIndexOutsideTheListIsRefused) {
    auto* go = GameObject::Create("Path");
    // Away from zero, so the fallback (4, 5, 6) differs both from a zero vector and from the only
    // point, at (5, 6, 7).
    go->transform()->SetPosition({4, 5, 6});
    auto* w = go->AddComponent<Waypoints>();
    w->points = {{1, 1, 1}};
    for (int index : {-1, 1, 99}) {
        // A new capture per index keeps the count at one message each.
        testsupport::LogCapture log;
        EXPECT_EQ(w->GetWorldPoint(index), (Vector3{4, 5, 6})) << index;
        EXPECT_EQ(log.CountContaining("Waypoints.GetWorldPoint"), 1);
    }
}

}  // namespace
