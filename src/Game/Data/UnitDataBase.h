// Base of the record of every battle unit (hero, monster, wall, bullet): its kind, model, uid,
// position and scale. Records are shared: the unit and whoever else needs the record hold it
// (std::shared_ptr), so a disposed unit keeps reading its own record. Derived records clear
// themselves in ResetData for reuse in their pools.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Game/Data/UnitType.h"
#include "engine/Math/Math.h"

namespace Game {

class UnitDataBase : public std::enable_shared_from_this<UnitDataBase> {
public:
    virtual ~UnitDataBase() = default;
    UnitDataBase(const UnitDataBase&) = delete;
    UnitDataBase& operator=(const UnitDataBase&) = delete;

    Game::UnitType UnitType;         // kind of unit this record describes
    std::string ModelRes;            // model resource name (the unit makes it a path)
    int64_t UnitUid = 0;             // battle-wide unique id, from BattleManager::GenUid
    engine::Vector3 Pos;             // spawn position in the unit root's local space
    engine::Vector3 TargetPos;       // destination (bullets)
    float Scale = 1;                 // uniform scale of the unit's node

    // Clears the record for its pool.
    virtual void ResetData() = 0;

protected:
    explicit UnitDataBase(Game::UnitType type) : UnitType(type) {}
};

}  // namespace Game
