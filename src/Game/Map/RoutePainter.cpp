/*
 * Rebuilds the road tiles from a layout of rows and cells in two passes. The first copies the grid
 * into a table in which only road cells are non-null. The second looks up the four neighbours of
 * each road cell in that table, lets ChooseTile turn them into a tile kind and a z angle, and
 * places the matching prefab.
 */
#include "Game/Map/RoutePainter.h"

#include <fmt/format.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"

namespace Game {

namespace {

constexpr RoutePainter::Offset kOffsets[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

bool Is(RoutePainter::Offset o, int x, int y) { return o.x == x && o.y == y; }
bool AlongX(RoutePainter::Offset o) { return o.y == 0 && (o.x == 1 || o.x == -1); }
bool Has(const std::vector<RoutePainter::Offset>& list, int x, int y) {
    for (const auto& o : list)
        if (Is(o, x, y)) return true;
    return false;
}

}  // namespace

RoutePainter::Choice RoutePainter::ChooseTile(const std::vector<Offset>& n) {
    switch (n.size()) {
        case 0: return {Tile::Straight, 0};
        case 1: return {Tile::Straight, AlongX(n[0]) ? 90.0f : 0.0f};
        case 2: {
            // Opposite offsets cancel out: (1, 0) and (-1, 0) sum to (0, 0) and give a straight at
            // 90, while (0, 1) and (1, 0) sum to (1, 1) and go on to the corner cases.
            if (n[0].x + n[1].x == 0 && n[0].y + n[1].y == 0) return {Tile::Straight, AlongX(n[0]) ? 90.0f : 0.0f};
            if (Has(n, 0, 1) && Has(n, 1, 0)) return {Tile::Corner, 0};
            if (Has(n, 1, 0) && Has(n, 0, -1)) return {Tile::Corner, 270};
            if (Has(n, 0, -1) && Has(n, -1, 0)) return {Tile::Corner, 180};
            return {Tile::Corner, 90};  // (-1, 0) and (0, 1)
        }
        case 3:
            // Three different neighbours leave exactly one offset missing, and the first failed
            // lookup finds it; the last return therefore means that (0, 1) is missing.
            if (!Has(n, -1, 0)) return {Tile::T, 0};
            if (!Has(n, 0, -1)) return {Tile::T, 90};
            if (!Has(n, 1, 0)) return {Tile::T, 180};
            return {Tile::T, -90};
        default: return {Tile::Cross, 0};
    }
}

void RoutePainter::DeleteRoads() {
    for (int i = 0; i < transform()->ChildCount(); ++i) {
        engine::Transform* child = transform()->GetChild(i);
        if (child && child->gameObject()->Name() == "Roads") {
            engine::DestroyImmediate(child->gameObject());
            // Stops at the first match, as destroying a child may change the list being walked.
            return;
        }
    }
}

void RoutePainter::GenerateRoad() {
    DeleteRoads();
    engine::GameObject* roads = engine::GameObject::Create("Roads", transform());
    roads->transform()->SetLocalPosition(engine::Vector3::Zero());
    engine::Transform* grid = gridRoot.Get();
    // Without a grid the old roads are already gone and an empty container remains.
    if (!grid) return;
    // The road cells by (x, y); rows may differ in length.
    std::vector<std::vector<engine::Transform*>> cells(static_cast<size_t>(grid->ChildCount()));
    for (int x = 0; x < grid->ChildCount(); ++x) {
        engine::Transform* row = grid->GetChild(x);
        for (int y = 0; row && y < row->ChildCount(); ++y) {
            engine::Transform* cell = row->GetChild(y);
            // Active or null cells are stored as nullptr rather than skipped, so the position in
            // the vector stays equal to the cell's index.
            cells[static_cast<size_t>(x)].push_back(cell && !cell->gameObject()->ActiveSelf() ? cell : nullptr);
        }
    }
    auto road = [&](int x, int y) -> engine::Transform* {
        // Positions outside the grid count as no road, so border cells and rows of unequal length
        // need no special case.
        if (x < 0 || y < 0 || x >= static_cast<int>(cells.size())) return nullptr;
        const auto& row = cells[static_cast<size_t>(x)];
        return y < static_cast<int>(row.size()) ? row[static_cast<size_t>(y)] : nullptr;
    };
    std::vector<Offset> neighbours;
    for (int x = 0; x < static_cast<int>(cells.size()); ++x) {
        for (int y = 0; y < static_cast<int>(cells[static_cast<size_t>(x)].size()); ++y) {
            engine::Transform* cell = road(x, y);
            if (!cell) continue;
            neighbours.clear();
            for (const Offset& o : kOffsets)
                if (road(x + o.x, y + o.y)) neighbours.push_back(o);
            const Choice choice = ChooseTile(neighbours);
            const engine::GameObject* prefab = choice.tile == Tile::Straight ? straightPrefab.Get()
                                               : choice.tile == Tile::Corner ? cornerPrefab.Get()
                                               : choice.tile == Tile::T      ? tPrefab.Get()
                                                                             : crossPrefab.Get();
            if (!prefab) continue;
            engine::GameObject* tile = engine::Instantiate(prefab);
            tile->transform()->SetPositionAndRotation(cell->Position(), engine::Quaternion::Euler(0, 0, choice.angle));
            tile->SetName(fmt::format("Road_{}_{}", x, y));
            tile->transform()->SetParent(roads->transform(), true);
        }
    }
}

}  // namespace Game
