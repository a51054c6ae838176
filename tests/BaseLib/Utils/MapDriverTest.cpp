/*
 * Checks how MapDriver moves the pieces of its layers along x. Init stores the map type and puts
 * the pieces of matching layers at their start; UpdateMove then advances those layers by speed
 * times the elapsed time and wraps a piece that has passed its end. Follow layers also stop after
 * a time limit, which ResetEscape starts again. The fixture builds the layers by hand and the
 * tests call UpdateMove themselves, so the step length is under their control.
 */
#include "BaseLib/Utils/MapDriver.h"

#include <gtest/gtest.h>

#include <vector>

#include "BaseLib/Utils/AdventureGrid.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using BaseLib::AdventureGrid;
using BaseLib::MapDriver;
using BaseLib::MapDriverInstance;
using BaseLib::MapDriverUnit;
using engine::GameObject;
using engine::Vector3;
using Type = MapDriver::Type;

class MapDriverTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        map = GameObject::Create("Map");
        // The object owns the component, so driver is a plain pointer that stays valid as long as
        // map does.
        driver = map->AddComponent<MapDriver>();
        driver->instances.reserve(8);  // the layer references the tests keep stay valid
    }

    // Adds a layer of `type` with one piece per (start, end, speed); pieces stand at (100, 2, 3).
    MapDriverInstance& AddLayer(Type type, std::vector<std::vector<float>> pieces) {
        MapDriverInstance layer;
        layer.type = type;
        for (const auto& p : pieces) {
            GameObject* node = GameObject::Create("Piece", map->transform());
            // None of the tests uses 100 as a start, so a piece still at x = 100 has been neither
            // started nor moved. The nonzero y and z show whether the driver keeps them.
            node->transform()->SetLocalPosition({100, 2, 3});
            MapDriverUnit unit;
            unit.node = node;
            unit.start = p[0];
            unit.end = p[1];
            unit.speed = p[2];
            layer.list.push_back(unit);
        }
        // The layer is moved into the vector, so later changes must go through the returned
        // reference and not through the local variable.
        driver->instances.push_back(std::move(layer));
        return driver->instances.back();
    }
    static float X(const MapDriverUnit& u) { return u.node->transform()->LocalPosition().x; }

    GameObject* map = nullptr;
    MapDriver* driver = nullptr;
};

// The numbers of the types matter because Init takes the type as an int.
TEST_F(MapDriverTest, FreshDriverAndRecordsAreEmpty) {
    MapDriver d;
    EXPECT_TRUE(d.instances.empty());
    EXPECT_EQ(d._type, Type::None);
    MapDriverInstance layer;
    EXPECT_TRUE(layer.list.empty());
    EXPECT_EQ(layer._escapeTime, 0.0f);
    EXPECT_EQ(static_cast<int>(Type::None), 0);
    EXPECT_EQ(static_cast<int>(Type::Escape), 1);
    EXPECT_EQ(static_cast<int>(Type::Follow), 2);
}

// The value 7 names no type: it is stored all the same, but no layer matches it and nothing moves.
// None is a type like the others here, so Init(0) does start the None layers.
TEST_F(MapDriverTest, InitStartsOnlyTheLayersOfTheMapType) {
    struct Case {
        int initType;
        bool escapeMoves, followMoves, noneMoves;
    };
    const Case cases[] = {
        {0, false, false, true}, {1, true, false, false}, {2, false, true, false}, {7, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initType);
        // Clearing keeps the reserved capacity, so references from AddLayer stay valid in the next
        // pass too. The old pieces remain in the scene but no longer belong to a layer.
        driver->instances.clear();
        AddLayer(Type::Escape, {{0, 50, 1}});
        AddLayer(Type::Follow, {{0, 50, 1}});
        AddLayer(Type::None, {{0, 50, 1}});
        driver->Init(c.initType);
        EXPECT_EQ(static_cast<int>(driver->_type), c.initType);
        const bool moves[] = {c.escapeMoves, c.followMoves, c.noneMoves};
        for (size_t i = 0; i < 3; ++i) {
            const MapDriverUnit& u = driver->instances[i].list[0];
            if (moves[i]) {
                EXPECT_EQ(u.node->transform()->LocalPosition(), (Vector3{0, 2, 3})) << "put at start, y and z kept";
                EXPECT_EQ(u._localPosition, (Vector3{0, 2, 3}));
            } else {
                EXPECT_EQ(X(u), 100) << "layers of other types are left untouched";
            }
        }
        // Four steps of 0.5 s at speed 1 move a started piece from 0 to 2.
        for (int step = 0; step < 4; ++step) driver->UpdateMove(0.5f);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(X(driver->instances[i].list[0]), moves[i] ? 2.0f : 100.0f) << i;
    }
}

// The order of start and end, not the sign of the speed, decides which side counts as past the
// end. Reaching the end exactly is not past it: the first case stands at -10 for one step, and
// only the next, which would give -15, puts it back at 10. The excess is dropped, so 9 + 4.5 =
// 13.5 becomes 0 and not 3.5.
TEST_F(MapDriverTest, PiecesSlideAndWrapFromEndToStart) {
    struct Case {
        const char* name;
        float start, end, speed, dt;
        std::vector<float> xs;  // after each step
    };
    const Case cases[] = {
        {"leftwards, back to start below end", 10, -10, -5, 1, {5, 0, -5, -10, 10, 5}},
        {"rightwards, back to start above end", 0, 10, 4, 1, {4, 8, 0, 4}},
        {"overshoot is lost", 0, 10, 3, 1.5f, {4.5f, 9, 0, 4.5f}},
        {"speed away from end never wraps", 0, 10, -1, 1, {-1, -2, -3, -4, -5}},
        {"start equal to end never wraps", 5, 5, 1, 1, {6, 7, 8, 9}},
        {"standing piece", 3, -3, 0, 1, {3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver->instances.clear();
        MapDriverInstance& layer = AddLayer(Type::Escape, {{c.start, c.end, c.speed}});
        driver->Init(1);
        for (float x : c.xs) {
            driver->UpdateMove(c.dt);
            EXPECT_FLOAT_EQ(X(layer.list[0]), x);
            Vector3 p = layer.list[0].node->transform()->LocalPosition();
            EXPECT_EQ(p.y, 2);
            EXPECT_EQ(p.z, 3);
            // The stored position must follow the scene object after a wrap as well as after a
            // normal step.
            EXPECT_EQ(layer.list[0]._localPosition, p);
        }
    }
}

TEST_F(MapDriverTest, FollowLayersMoveForSixSecondsAfterEachReset) {
    // The ends lie far away, so that no wrap disturbs the count of moves.
    MapDriverInstance& follow = AddLayer(Type::Follow, {{0, 1000, 1}, {0, -1000, -2}});
    driver->Init(2);
    // Counts the steps in which the first piece changed its x; a step beyond the limit leaves it
    // where it was.
    auto stepAndCountMoves = [&](int steps) {
        int moved = 0;
        for (int i = 0; i < steps; ++i) {
            float before = X(follow.list[0]);
            driver->UpdateMove(0.5f);
            if (X(follow.list[0]) != before) ++moved;
        }
        return moved;
    };
    EXPECT_EQ(stepAndCountMoves(12), 12) << "an accumulated 6.0 s is not more than 6";
    EXPECT_EQ(stepAndCountMoves(1), 0) << "the 13th step stands";
    EXPECT_EQ(stepAndCountMoves(10), 0);
    EXPECT_FLOAT_EQ(X(follow.list[0]), 6);
    // Twelve moves of 0.5 s at speed -2 give -12: the layer has one clock, so its pieces stop
    // together.
    EXPECT_FLOAT_EQ(X(follow.list[1]), -12);
    // 12 + 1 + 10 = 23 steps of 0.5 s, counted whether the pieces moved or stood.
    EXPECT_FLOAT_EQ(follow._escapeTime, 11.5f) << "the time keeps growing";

    driver->ResetEscape();
    EXPECT_EQ(follow._escapeTime, 0.0f);
    // The clock is at zero again, so 12 of the 14 steps move and the piece goes on from 6 to 12.
    EXPECT_EQ(stepAndCountMoves(14), 12);
    EXPECT_FLOAT_EQ(X(follow.list[0]), 12);

    driver->Init(2);  // starts the pieces again but keeps the time
    EXPECT_EQ(X(follow.list[0]), 0);
    // The clock still stands at 7 s from the 14 steps before, so the pieces stay at their start
    // until ResetEscape is called.
    EXPECT_EQ(stepAndCountMoves(2), 0);
}

TEST_F(MapDriverTest, ResetEscapeTouchesOnlyFollowLayersAndOnlyActiveOnesMove) {
    MapDriverInstance& escape = AddLayer(Type::Escape, {{0, 1000, 1}});
    MapDriverInstance& follow = AddLayer(Type::Follow, {{0, 1000, 1}});
    follow._escapeTime = 9;
    escape._escapeTime = 9;  // an Escape layer's time is not a Follow limit and is not reset
    driver->Init(1);
    // ResetEscape goes by the type of the layer and not by the active type: the Follow layer is
    // reset although the map runs as Escape.
    driver->ResetEscape();
    EXPECT_EQ(follow._escapeTime, 0.0f);
    EXPECT_EQ(escape._escapeTime, 9.0f);
    for (int i = 0; i < 20; ++i) driver->UpdateMove(0.5f);
    EXPECT_FLOAT_EQ(X(escape.list[0]), 10) << "Escape layers have no time limit";
    EXPECT_EQ(X(follow.list[0]), 100) << "not the active type: never started nor stepped";
    EXPECT_EQ(follow._escapeTime, 0.0f);
}

// Covers a reference that was emptied and one whose object was destroyed; both count as having no
// object, and Init reports each.
TEST_F(MapDriverTest, PiecesWithoutAnObjectStayStill) {
    MapDriverInstance& layer = AddLayer(Type::Escape, {{0, 10, 1}, {0, 10, 1}});
    layer.list[0].node.Reset();
    engine::DestroyImmediate(layer.list[1].node.Get());
    testsupport::LogCapture log;
    driver->Init(1);
    EXPECT_EQ(log.CountContaining("MapDriverUnit.Start: the piece has no scene object"), 2);
    driver->UpdateMove(1);  // nothing to move, nothing breaks

    MapDriverInstance& later = AddLayer(Type::Escape, {{0, 10, 1}});
    driver->Init(1);
    // Here the object disappears between Init and the next step, so UpdateMove has to check the
    // reference itself and cannot rely on Init.
    engine::DestroyImmediate(later.list[0].node.Get());
    driver->UpdateMove(1);
}

// Copying the map copies its child pieces too, and the references in the copied layers must point
// at the new children. If they still held the old nodes, the copy would move the original's
// pieces.
TEST_F(MapDriverTest, ACopiedMapDrivesItsOwnPieces) {
    MapDriverInstance& layer = AddLayer(Type::Escape, {{0, 10, 2}});
    GameObject* copy = engine::Instantiate(map);
    auto* d = copy->GetComponent<MapDriver>();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->instances.size(), 1u);
    GameObject* copiedPiece = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(d->instances[0].list[0].node.Get(), copiedPiece);
    d->Init(1);
    d->UpdateMove(1);
    EXPECT_EQ(copiedPiece->transform()->LocalPosition().x, 2);
    EXPECT_EQ(X(layer.list[0]), 100) << "the original's piece stays";
}

// A fresh grid is Empty, has no rewards and has -1 for its chapter.
TEST_F(MapDriverTest, AdventureGridCarriesItsValues) {
    AdventureGrid g;
    EXPECT_EQ(g.type, AdventureGrid::Type::Empty);
    EXPECT_EQ(g.chapter, -1);
    EXPECT_TRUE(g.rewards.empty());
    EXPECT_EQ(static_cast<int>(AdventureGrid::Type::Level), 1);
    EXPECT_EQ(static_cast<int>(AdventureGrid::Type::Reward), 2);
}

}  // namespace
