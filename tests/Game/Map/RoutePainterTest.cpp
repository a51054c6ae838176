// The road tiles the route painter chooses and builds from a grid, and the trail width over height.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Bullet/TrailDepthVisualizer.h"
#include "Game/Map/RoutePainter.h"
#include "engine/Core/GameObject.h"
#include "engine/FrameLoop/Application.h"

namespace {

using Game::RoutePainter;
using Tile = RoutePainter::Tile;

// Resets the application before and after each test, so that objects built for one grid do not
// reach the next.
class RoutePainterTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Application::Reset(); }
    void TearDown() override { engine::Application::Reset(); }

    // A grid of `rows` x `cols` cells under a painter; the cells listed in `roads` are hidden.
    RoutePainter* Painter(int rows, int cols, const std::vector<std::pair<int, int>>& roads) {
        // Grid and prefabs are created as roots of their own, which leaves the painter's children
        // to what it generates.
        engine::GameObject* root = engine::GameObject::Create("Painter");
        auto* painter = root->AddComponent<RoutePainter>();
        engine::GameObject* grid = engine::GameObject::Create("Grid");
        for (int x = 0; x < rows; ++x) {
            engine::GameObject* row = engine::GameObject::Create("Row", grid->transform());
            for (int y = 0; y < cols; ++y) {
                engine::GameObject* cell = engine::GameObject::Create("Cell", row->transform());
                // Each cell stands at its own indices, row along x and column along y, so a tile's
                // expected position can be read straight from its grid pair.
                cell->transform()->SetPosition(engine::Vector3(static_cast<float>(x), static_cast<float>(y), 0));
            }
        }
        for (const auto& [x, y] : roads) grid->transform()->GetChild(x)->GetChild(y)->gameObject()->SetActive(false);
        painter->gridRoot = grid->transform();
        // Letters pick the field in order: a leading 's' is straight, a second letter 'o' is
        // corner, a leading 't' is t, and the rest is cross. For "t" the second letter read is the
        // string's terminator. A new name must not match an earlier test in the chain.
        for (const char* name : {"straight", "corner", "t", "cross"}) {
            engine::GameObject* prefab = engine::GameObject::Create(name);
            prefab->SetActive(false);
            (name[0] == 's' ? painter->straightPrefab : name[1] == 'o' ? painter->cornerPrefab
                                                      : name[0] == 't' ? painter->tPrefab
                                                                       : painter->crossPrefab) = prefab;
        }
        return painter;
    }
    // Counts by walking the children, because a lookup by name returns a single node and would not
    // reveal a second set of roads.
    static int RoadsNodes(RoutePainter* painter) {
        int n = 0;
        for (int i = 0; i < painter->transform()->ChildCount(); ++i)
            if (painter->transform()->GetChild(i)->gameObject()->Name() == "Roads") ++n;
        return n;
    }
};

TEST_F(RoutePainterTest, TheTileAndAngleFollowTheRoadNeighbours) {
    struct Case {
        std::vector<RoutePainter::Offset> neighbours;
        Tile tile;
        float angle;
    };
    // Offsets are (x, y) steps to a neighbouring road. Angles turn counter-clockwise: a corner at
    // 0 joins +y and +x, and at 90 the same piece joins -x and +y. A T at 0 lacks its -x arm, at
    // 90 its -y arm. A lone neighbour still gives a straight tile along its axis, and no neighbour
    // gives angle 0.
    const Case cases[] = {{{}, Tile::Straight, 0},
                          {{{1, 0}}, Tile::Straight, 90},
                          {{{0, -1}}, Tile::Straight, 0},
                          {{{0, 1}, {0, -1}}, Tile::Straight, 0},
                          {{{1, 0}, {-1, 0}}, Tile::Straight, 90},
                          {{{0, 1}, {1, 0}}, Tile::Corner, 0},
                          {{{0, -1}, {1, 0}}, Tile::Corner, 270},
                          {{{0, -1}, {-1, 0}}, Tile::Corner, 180},
                          {{{0, 1}, {-1, 0}}, Tile::Corner, 90},
                          {{{0, 1}, {0, -1}, {1, 0}}, Tile::T, 0},
                          {{{0, 1}, {1, 0}, {-1, 0}}, Tile::T, 90},
                          {{{0, 1}, {0, -1}, {-1, 0}}, Tile::T, 180},
                          {{{0, -1}, {1, 0}, {-1, 0}}, Tile::T, -90},
                          {{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}, Tile::Cross, 0}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const RoutePainter::Choice choice = RoutePainter::ChooseTile(cases[i].neighbours);
        EXPECT_EQ(choice.tile, cases[i].tile) << i;
        // Compared as plain numbers, so 270 and -90 are different answers here: the corner must
        // give 270 and the T -90, though both mean the same turn.
        EXPECT_EQ(choice.angle, cases[i].angle) << i;
    }
}

// A row of three hidden cells along x gives three straight tiles at 90 degrees; running it twice
// leaves one set of roads.
TEST_F(RoutePainterTest, GeneratingTwiceLeavesOneSetOfRoads) {
    // Column 0 stays visible, so no road has a neighbour along y. The end cells see one road and
    // the middle cell two, and both cases give 90.
    RoutePainter* painter = Painter(3, 2, {{0, 1}, {1, 1}, {2, 1}});
    painter->GenerateRoad();
    painter->GenerateRoad();
    ASSERT_EQ(RoadsNodes(painter), 1);
    engine::Transform* roads = painter->transform()->Find("Roads");
    ASSERT_TRUE(roads);
    ASSERT_EQ(roads->ChildCount(), 3);
    for (int x = 0; x < 3; ++x) {
        // The name carries the cell's row and column, as in "Road_2_1" for the last one.
        engine::Transform* tile = roads->Find("Road_" + std::to_string(x) + "_1");
        ASSERT_TRUE(tile) << x;
        EXPECT_EQ(tile->Position(), engine::Vector3(static_cast<float>(x), 1, 0));
        EXPECT_NEAR(tile->EulerAngles().z, 90, 1e-3f);
    }
}

TEST_F(RoutePainterTest, TheTrailWidensWithHeight) {
    Game::TrailDepthVisualizer trail;
    // 0.175 is halfway between the end widths 0.05 and 0.3; heights of -1 and 9 give those end
    // widths and go no further.
    EXPECT_FLOAT_EQ(trail.WidthAt(1.25f), 0.175f);
    EXPECT_FLOAT_EQ(trail.WidthAt(-1), 0.05f);
    EXPECT_FLOAT_EQ(trail.WidthAt(9), 0.3f);
    // With no height range left there is nothing to interpolate over, and 9, which gave 0.3 above,
    // now gives the narrow width.
    trail.yMax = trail.yMin;
    EXPECT_FLOAT_EQ(trail.WidthAt(9), 0.05f);
}

}  // namespace
