/*
 * Fires a row of parallel bullets, unless OnInitialize hands the attack over to a replacement
 * skill. OnCreateBullet aims, fires and then arranges either a frenzy or a chance of a double
 * volley, and AddBullet places the row. Follow-up volleys come back through AddBullet only, so
 * they do not repeat the frenzy check or the double volley draw.
 */
#include "Game/Skill/BulletNormalAction.h"

#include <cmath>

#include "Game/Data/HeroData.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

using engine::Quaternion;
using engine::Vector3;

void BulletNormalAction::OnInitialize() {
    BulletSkillActionBase::OnInitialize();
    const int32_t k = static_cast<int32_t>(S(AttributeType::ReplaceAttackNum));
    if (k <= 0) return;
    std::shared_ptr<FighterUnit> attacker = Attacker.lock();
    if (!attacker || !SkillData) return;
    const int32_t attacks = attacker->AddAttackNum();
    // With k = 3, attacks 5, 10 and 15 are replaced. As k + 2 is at least 3, the replacement's own
    // count, one higher, is no multiple for the same k and triggers no further replacement.
    if (attacks % (k + 2) != 0) return;
    const int32_t skin = static_cast<int32_t>(S(AttributeType::ReplaceSkin));
    std::shared_ptr<Game::SkillData> replacement = SkillData::Build(attacker->FighterData(), SkillData->Id(), skin);
    if (!replacement) return;
    replacement->AddSkillAttribute(AttributeType::AttackRate,
                                   replacement->GetSkillAttribute(AttributeType::ReplaceSkinAttackRate));
    // With the same resource the normal cast goes on, though the attack has been counted.
    if (replacement->SkillResConfig == SkillData->SkillResConfig) return;
    // Taken before the action ends, so that ending it cannot change what the new cast receives.
    std::shared_ptr<FighterUnit> target = Target.lock();
    const Vector3 targetPos = TargetPos;
    SkillActionEnd();
    attacker->CastSkill(replacement, target, targetPos);
}

void BulletNormalAction::OnCreateBullet() {
    std::shared_ptr<FighterUnit> attacker = Attacker.lock();
    if (!attacker) return;
    AimDownTheLane(true);
    FireVolley();
    if (SkillData && SkillData->Id() == 1005 && G(AttributeType::CornFrenzy) > 0) {
        const HeroData* hero = dynamic_cast<const HeroData*>(attacker->FighterData());
        const float age = BattleManager::Instance().GetBattleTime() - (hero ? hero->BirthTime : 0.0f);
        // An age of 12.5 leaves 5.5 and starts the frenzy; 14 leaves 0 and goes on to the double
        // volley draw.
        if (std::fmod(age, 7.0f) > 5) {
            StartFrenzy();
            return;
        }
    }
    MaybeDoubleVolley(G(AttributeType::AttackDoubleRate), false);
}

void BulletNormalAction::AddBullet(Vector3 targetPos) {
    SwapResource();
    std::shared_ptr<FighterUnit> attacker = Attacker.lock();
    if (!attacker) return;
    BattleManager& battle = BattleManager::Instance();
    std::shared_ptr<FighterUnit> target = Target.lock();
    const Vector3 p = GetAttackPoint();
    const Vector3 side = AttackerSide();
    const float n = VolleySize(G(AttributeType::BulletSalvoNum) + 1);
    const float m = n * 0.5f - 0.5f;
    const bool randomAngle = S(AttributeType::RandomAngle) > 0;
    for (int32_t i = 0; static_cast<float>(i) < n; ++i) {
        // Four bullets get m = 1.5 and offsets of -0.45, -0.15, 0.15 and 0.45; birth and aim shift
        // alike, which keeps the paths parallel.
        const float o = (static_cast<float>(i) - m) * kSpacing;
        const Vector3 birth = p + side * o;
        Vector3 aim = targetPos + side * o;
        if (randomAngle) {
            const float angle = battle.Random().Range(-kRandomAngle, kRandomAngle);
            // Turns the aim about the bullet's own birth point, so its distance stays the same.
            aim = birth + Quaternion::AngleAxis(angle, Vector3::Up()) * (aim - birth);
        }
        battle.AddBullet(SkillData, attacker, birth, target, aim);
    }
}

}  // namespace Game
