// The drone's bullet: a normal bullet whose kills raise its skill's rogue bonus count
// (AttackRateAddNum of the skill id, read by the skill's AttackRate) by one each, up to 10, when
// the skill has AttackRateAdd.
#pragma once

#include "Game/Bullet/BulletNormal.h"

namespace Game {

class BulletWuRenJi : public BulletNormal {
public:
    static constexpr float kMaxBonusCount = 10;

    DamageReport* DoBulletDamage(FighterUnit* target, const DamageEntry* damageEntry) override;
};

}  // namespace Game
