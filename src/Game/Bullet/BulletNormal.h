// The straight bullet of bullet types 1, 2 and 3: a linear flight to its target point that tests a
// hit at every sample.
//   - Point skills hit the nearest monster in contact that this bullet has not hit yet; with
//     AttackAoe every monster within the damage radius of that monster's nearest hit point.
//   - Circle skills burst at the first contact on every monster within the damage radius.
//   - After a hit: a jump (BulletJumpNum) turns the bullet from the sample point to the nearest
//     monster it has not hit within the attacker's attack range (the first one in range when it hit
//     them all); else a pierce (BulletThroughCount) lets it fly on; else it is removed. A hit on a
//     shielded monster removes it at once, whatever its counts.
//   - At the end of its path it tests the end point once, then is removed - except the axe (skill
//     1008 with AxeBack), which flies back to its launch point once; its hit list stays, so it does
//     not hit again what it hit on the way out.
//   - FlyTimeAddAttack multiplies the damage by that value times the seconds flown (FlownTime).
#pragma once

#include <cstdint>

#include "Game/Bullet/BulletBase.h"
#include "Game/Bullet/Trajectory/TargetPosLinearTrajectory.h"

namespace Game {

class BulletNormal : public BulletBase {
public:
    static constexpr int32_t kAxeSkillId = 1008;

    void OnAddToStage() override;
    bool CheckBulletHit(engine::Vector3 pos) override;
    engine::Vector3 GetTargetPos() override;
    void OnBulletMoveEnd() override;
    float GetExtraAttackRateAdd(FighterUnit* target) override;
    void JumpTarget(engine::Vector3 pos);

    int32_t JumpsLeft() const { return _bulletJumpNum; }
    int32_t PiercesLeft() const { return _bulletThroughNum; }
    float FlyTime() const { return FlownTime(); }
    bool HasAxeBack() const { return _hasAxeBack; }
    engine::Vector3 StartPos() const { return _startPos; }

protected:
    TargetPosLinearTrajectory m_linear;
    int32_t _bulletJumpNum = 0;
    int32_t _bulletThroughNum = 0;
    bool _hasAxeBack = false;
    engine::Vector3 _startPos;
};

}  // namespace Game
