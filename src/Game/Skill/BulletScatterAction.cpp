/*
 * Fires fans of bullets from one point. Both kinds choose a count, an offset and an angle step and
 * leave the placing to AddFan, which turns the aim direction about the up axis while keeping its
 * length.
 */
#include "Game/Skill/BulletScatterAction.h"

#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

using engine::Quaternion;
using engine::Vector3;

void BulletScatterAction::OnCreateBullet() {
    AimDownTheLane(false);
    FireVolley();
    MaybeDoubleVolley(S(AttributeType::AttackDoubleRate), false);
}

void BulletScatterAction::AddBullet(Vector3 targetPos) {
    SwapResource();
    const float n = VolleySize(G(AttributeType::BulletScatterNum) + 1);
    const float delta = n > 1 ? G(AttributeType::FanAngleDelta) : 0.0f;
    AddFan(targetPos, n, delta, G(AttributeType::FanAngle));
}

void BulletScatterAction::AddFan(Vector3 targetPos, float n, float offset, float step) {
    std::shared_ptr<FighterUnit> attacker = Attacker.lock();
    if (!attacker) return;
    std::shared_ptr<FighterUnit> target = Target.lock();
    const Vector3 p = GetAttackPoint();
    const Vector3 d = targetPos - p;
    const float length = d.Magnitude();
    // A target point at the attack point has no direction; zero avoids the division, and the
    // bullets then aim at the attack point itself.
    const Vector3 u = length > 1e-5f ? d / length : Vector3::Zero();
    const float m = n * 0.5f - 0.5f;
    BattleManager& battle = BattleManager::Instance();
    for (int32_t i = 0; static_cast<float>(i) < n; ++i) {
        // Offset 5, step 10 and 3 bullets give -5, 5 and 15 degrees.
        const float angle = offset + step * (static_cast<float>(i) - m);
        battle.AddBullet(SkillData, attacker, p, target, p + (Quaternion::AngleAxis(angle, Vector3::Up()) * u) * length);
    }
}

void BulletGearAction::AddBullet(Vector3 targetPos) {
    const float n = VolleySize(G(AttributeType::BulletScatterNum) + 1);
    // Keeps the division below from meeting a zero count.
    if (n <= 0) return;
    // Four bullets step by 90 degrees: -135, -45, 45 and 135.
    AddFan(targetPos, n, 0, 360 / n);
}

}  // namespace Game
