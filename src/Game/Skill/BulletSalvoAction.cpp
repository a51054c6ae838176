/*
 * Fires a row of parallel bullets spread across the line of fire. AddBullet picks the row's
 * centre, derives the sideways direction from the facing, and shifts birth and aim of each bullet
 * by the same amount. A possible double volley runs through the same AddBullet later.
 */
#include "Game/Skill/BulletSalvoAction.h"

#include "BaseLib/Utils/Vector3MathUtils.h"
#include "Game/Bullet/BulletBase.h"
#include "Game/Data/HeroData.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

using engine::Quaternion;
using engine::Vector3;

void BulletSalvoAction::OnCreateBullet() {
    AimDownTheLane(true);
    FireVolley();
    MaybeDoubleVolley(S(AttributeType::AttackDoubleRate), SkillData && SkillData->Id() == 1004);
}

void BulletSalvoAction::AddBullet(Vector3 targetPos) {
    SwapResource();
    std::shared_ptr<FighterUnit> attacker = Attacker.lock();
    if (!attacker) return;
    std::shared_ptr<FighterUnit> target = Target.lock();
    const Vector3 p = GetAttackPoint();
    const float n = VolleySize(G(AttributeType::BulletSalvoNum) + 1);
    const float m = n * 0.5f - 0.5f;
    const float spacing = S(AttributeType::BulletSpace);
    const HeroData* hero = dynamic_cast<const HeroData*>(attacker->FighterData());
    // Only z changes for a width-range hero; x and y stay at the attack point, so the row starts
    // level with the target point.
    const float z0 = hero && hero->RangeType == RangeType::Width ? targetPos.z : p.z;
    const Vector3 from(p.x, p.y, z0);
    const Quaternion facing = target ? BaseLib::Vector3MathUtils::GetRotation(from, target->Pos()) : attacker->Rotation();
    const Vector3 side = facing * Vector3::Left();
    BattleManager& battle = BattleManager::Instance();
    // Nothing between the births changes an attribute: they read them once.
    const BulletBase::VolleyScope volley;
    for (int32_t i = 0; static_cast<float>(i) < n; ++i) {
        // A BulletSpace of 0.5 and 3 bullets give m = 1 and shifts of -0.5, 0 and 0.5.
        const float h = spacing * (static_cast<float>(i) - m);
        battle.AddBullet(SkillData, attacker, from + side * h, target, targetPos + side * h);
    }
}

}  // namespace Game
