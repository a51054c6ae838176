// The boomerang: out to its point and back on an ellipse (24 / speed seconds, a random side),
// hitting every monster it touches once per flight. With HasCriticalEffect a critical hit grants one
// second flight from where it is back to the same point, with a fresh hit list and a new side;
// otherwise it is removed when it is back.
#pragma once

#include <vector>

#include "Game/Bullet/BulletBase.h"
#include "Game/Bullet/Trajectory/BoomerangTrajectory.h"

namespace Game {

class Monster;

class BulletBoomerang : public BulletBase {
public:
    BulletBoomerang() {
        _attackList.reserve(8);
        m_contacts.reserve(8);
    }

    void OnAddToStage() override;
    bool CheckBulletHit(engine::Vector3 pos) override;
    void OnBulletMoveEnd() override;
    void OnPark() override;

    bool IsCritical() const { return _isCritical; }
    bool HasCriticalEffect() const { return _hasCriticalEffect; }
    const BoomerangTrajectory& Flight() const { return m_boomerang; }

private:
    // A flight from where the boomerang is to its target point, on a side drawn anew.
    void StartFlight();

    BoomerangTrajectory m_boomerang;
    std::vector<FighterUnit*> _attackList;  // hit in the current flight (held by the hit list)
    std::vector<Monster*> m_contacts;
    bool _isCritical = false;
    bool _hasCriticalEffect = false;
};

}  // namespace Game
