// The naval mine of bullet type 7: it slides out 4 to 6 to the right and bobs there, for its
// lifetime (GetBulletTime), and explodes at the first monster within 0.5 that it has not hit: every
// monster it has not hit within the skill row's damage radius x (1 + DamageRadiusRate) is damaged;
// with VerticalDamage two more blasts 1 above and below along z, each with its own trigger. Every
// k-th mine of a hero (k = BigMineNum) is big: scale 1.5, blast radius x 1.5, damage x 2.
// FullHpDamageRate adds to the multiplier against a monster at full hit points.
// The count of mines lives in the hero's record: a mine fired by any other unit is never big (said
// once in the log for each such mine).
#pragma once

#include <vector>

#include "Game/Bullet/BulletBase.h"
#include "Game/Bullet/Trajectory/NavalMineTrajectory.h"

namespace Game {

class Monster;

class BulletNavalMine : public BulletBase {
public:
    static constexpr float kTrigger = 0.5f;
    static constexpr float kBigScale = 1.5f;
    static constexpr float kVerticalOffset = 1;

    BulletNavalMine() { m_found.reserve(8); }

    void OnAddToStage() override;
    void OnUpdate(float deltaTime) override;
    engine::Vector3 GetTargetPos() override;
    float GetExtraAttackRateAdd(FighterUnit* target) override;

    void CheckHit();
    bool DoRadiusDamage(engine::Vector3 pos);
    bool IsBigMine() const { return _isBigMine; }

private:
    NavalMineTrajectory m_naval;
    float _bulletTime = 0;
    bool _isBigMine = false;
    std::vector<Monster*> m_found;
};

}  // namespace Game
