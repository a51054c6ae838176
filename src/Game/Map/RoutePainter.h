// An authoring component that builds the road tiles of a grid-shaped level layout: the children of
// gridRoot are rows, their children cells, a cell addressed by (row index, cell index). Every cell
// hidden in the layout (not active itself) is a road; each road cell gets a tile chosen from its
// road neighbours among the offsets (0, 1), (0, -1), (1, 0), (-1, 0):
//   none or one or two opposite: straight (90 degrees when the first neighbour lies along x);
//   two at a corner: the corner tile (0, 270, 180 or 90 degrees);
//   three: the T tile, turned away from the missing side; four: the crossing.
// The tiles are instantiated at their cells' world positions, turned about z, named "Road_x_y" and
// kept under a node "Roads" of this object; GenerateRoad first deletes the roads of an earlier run.
// A missing template leaves its cells without a tile.
//
// Nothing in the game calls it; main thread only.
#pragma once

#include <vector>

#include "engine/Core/ComponentT.h"
#include "engine/Core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

class RoutePainter : public engine::ComponentT<RoutePainter> {
public:
    enum class Tile { Straight, Corner, T, Cross };
    struct Choice {
        Tile tile = Tile::Straight;
        float angle = 0;
    };
    struct Offset {
        int x = 0, y = 0;
    };

    engine::Ref<engine::GameObject> straightPrefab;
    engine::Ref<engine::GameObject> cornerPrefab;
    engine::Ref<engine::GameObject> tPrefab;
    engine::Ref<engine::GameObject> crossPrefab;
    engine::Ref<engine::Transform> gridRoot;

    void GenerateRoad();
    void DeleteRoads();
    // The tile and angle for the road neighbours `neighbours`, in the offsets' order.
    static Choice ChooseTile(const std::vector<Offset>& neighbours);
};

}  // namespace Game
