// One of the two doors that slide across the lanes between the hero column and the monsters (the
// attack door and the double door). The battle manager owns them, steps them and asks them about
// bullet positions; the door kinds are built on this base.
#pragma once

#include <memory>
#include <string>

#include "engine/Math/Math.h"

namespace Game {

class BattleDoor {
public:
    virtual ~BattleDoor() = default;

    // A new door of that model at that x, or nullptr while no door kind is built in.
    static std::unique_ptr<BattleDoor> Create(const std::string& name, float posX);

    virtual void Update(float deltaTime) = 0;
    // `pos` is inside or on the door.
    virtual bool HasEntryDoor(engine::Vector3 pos) const = 0;
    virtual bool IsUpDir() const = 0;
    // Takes the door's model away; the door is inert afterwards.
    virtual void Clear() = 0;
};

}  // namespace Game
