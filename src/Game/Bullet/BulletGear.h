// The gear: it circles its launch point (radius 1.5) for the skill's time and is removed at the end
// of the circle. It hits every monster it touches; a monster it hit is hit again once 0.5 s of
// battle time have passed since (one that stays in its way for 1.2 s is hit three times). The gear
// is bound to its attacker: disposed with it, it also leaves the battle's bullet lists.
#pragma once

#include <vector>

#include "Game/Bullet/BulletBase.h"
#include "Game/Bullet/Trajectory/CircleTrajectory.h"

namespace Game {

class Monster;

class BulletGear : public BulletBase {
public:
    static constexpr float kHitAgainAfter = 0.5f;

    BulletGear() {
        _attackList.reserve(8);
        _attackTimeList.reserve(8);
        m_contacts.reserve(8);
    }

    void OnAddToStage() override;
    void OnUpdate(float deltaTime) override;
    bool CheckBulletHit(engine::Vector3 pos) override;
    void OnPark() override;
    void OnDispose() override;

    size_t AttackListCount() const { return _attackList.size(); }

private:
    void Unbind();

    CircleTrajectory m_circle;
    std::vector<FighterUnit*> _attackList;  // held by the hit list while the gear lives
    std::vector<float> _attackTimeList;     // battle times, parallel to _attackList
    std::vector<Monster*> m_contacts;
    std::weak_ptr<FighterUnit> m_boundTo;
};

}  // namespace Game
