/*
 * Fires a cross: AddBullet works out the bullet count and length shared by the four arms, and
 * AddCrossDirBullet spreads each arm about its direction and adds the muzzle effects. The first
 * volley and a possible delayed double both reach AddBullet through FireVolley. The effects are
 * held here until OnDispose releases them.
 */
#include "Game/Skill/BulletCrossAction.h"

#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

using engine::Quaternion;
using engine::Vector3;

void BulletCrossAction::OnCreateBullet() {
    AimDownTheLane(true);
    FireVolley();
    MaybeDoubleVolley(S(AttributeType::AttackDoubleRate), false);
}

void BulletCrossAction::AddBullet(Vector3 targetPos) {
    const Vector3 p = GetAttackPoint();
    const float n = VolleySize(G(AttributeType::BulletScatterNum) + 1);
    // The middle index, so a fan lies evenly about its direction: 3 bullets with a FanAngle of 10
    // get m = 1 and turns of -10, 0 and 10 degrees.
    const float m = n * 0.5f - 0.5f;
    const float f = S(AttributeType::FanAngle);
    const float length = Vector3::Distance(targetPos, p);
    // The last argument turns only the muzzle effect; the bullets take their direction from the
    // vector.
    AddCrossDirBullet(n, m, Vector3::Left(), length, p, f, -90);
    AddCrossDirBullet(n, m, Vector3::Right(), length, p, f, 90);
    AddCrossDirBullet(n, m, Vector3::Forward(), length, p, f, 0);
    AddCrossDirBullet(n, m, Vector3::Back(), length, p, f, 180);
}

void BulletCrossAction::AddCrossDirBullet(float salvoNum, float mid, Vector3 forward, float dis, Vector3 attackPos,
                                          float fanAngle, float angle) {
    std::shared_ptr<FighterUnit> attacker = Attacker.lock();
    if (!attacker) return;
    BattleManager& battle = BattleManager::Instance();
    std::shared_ptr<FighterUnit> target = Target.lock();
    const std::string* fireRes = SkillData && SkillData->SkillResConfig ? &SkillData->SkillResConfig->bulletFireRes : nullptr;
    for (int32_t i = 0; static_cast<float>(i) < salvoNum; ++i) {
        const Vector3 dir = Quaternion::AngleAxis((static_cast<float>(i) - mid) * fanAngle, Vector3::Up()) * forward;
        battle.AddBullet(SkillData, attacker, attackPos, target, attackPos + dir * dis);
        if (fireRes && !fireRes->empty())
            if (auto effect = battle.AddEffect(*fireRes, attackPos, Vector3::One(),
                                               attacker->Rotation() * Quaternion::AngleAxis(angle, Vector3::Up()), 1))
                _skillEffects.push_back(std::move(effect));
    }
}

void BulletCrossAction::OnDispose() {
    BulletSkillActionBase::OnDispose();
    for (auto& effect : _skillEffects)
        if (effect) effect->Dispose();
    _skillEffects.clear();
}

}  // namespace Game
