// One of the two doors that slide across the lanes between the hero column and the monsters: the
// attack door (x = -2.3, model "attackDoor": a bullet through it deals 1.3 times the damage) and the
// double door (x = -3.5, model "doubleDoor": a bullet through it is copied once). The battle manager
// owns them, steps them (UpdateDoors) and asks them whether a bullet's position is inside.
//
// A door loads its model from the model pool ("Model/<name>.prefab") in the battle's routine scope;
// until the model is there it neither moves nor reports entries (a model that never comes leaves it
// inert). The model hangs under the battle's unit root at (x, 0, y) with y drawn from [0.5, 3.5];
// the door then moves 2 units per second along z between 0 and the manager's door height
// (GetAttackDoorHeight, read every step), overshooting a turning point by at most one step. It
// starts moving against the door that is already there (GetUpDir, decided before it is stored).
// Entry is containment in the model's first collider (its exact shape); a model without one moves
// but reports none.
//
// Clear (a replaced door, Dispose) destroys the model (it does not go back to the pool); a model
// that arrives for a door cleared meanwhile goes back to the pool instead of being placed.
//
// Main thread only. Update and HasEntryDoor allocate nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Math/Math.h"
#include "engine/Routines/Task.h"

namespace engine {
class Collider;
}

namespace Game {

class BattleDoor {
public:
    static constexpr float kAttackDoorX = -2.3f;
    static constexpr float kDoubleDoorX = -3.5f;
    static constexpr float kSpeed = 2;
    static constexpr float kStartMin = 0.5f;
    static constexpr float kStartMax = 3.5f;

    // A new door of that model at that x; its model starts loading at once.
    static std::unique_ptr<BattleDoor> Create(const std::string& name, float posX);

    BattleDoor() = default;
    BattleDoor(const std::string& name, float posX);
    virtual ~BattleDoor();
    BattleDoor(const BattleDoor&) = delete;
    BattleDoor& operator=(const BattleDoor&) = delete;

    virtual void Update(float deltaTime);
    // `pos` is inside or on the door.
    virtual bool HasEntryDoor(engine::Vector3 pos) const;
    virtual bool IsUpDir() const;
    // Takes the door's model away; the door is inert afterwards.
    virtual void Clear();

    // The door's place across the lanes, and its model (nullptr while it loads and after Clear).
    float PosX() const;
    float PosY() const;
    engine::GameObject* Model() const;

private:
    struct State {
        std::string path;
        float posX = 0;
        float posY = 0;
        bool isUpDir = true;
        bool cleared = false;
        engine::Ref<engine::GameObject> door;
        engine::Ref<engine::Collider> collider;
    };
    static engine::Task<> Init(std::weak_ptr<State> state);

    std::shared_ptr<State> m_state;
};

}  // namespace Game
