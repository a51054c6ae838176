/*
 * Runs a mine that tests for a trigger at every update until its lifetime ends. OnAddToStage
 * settles lifetime and size before the base class puts the mine on stage. OnUpdate then runs the
 * base step, the countdown and CheckHit, whose blasts go through DoRadiusDamage.
 */
#include "Game/Bullet/BulletNavalMine.h"

#include <fmt/format.h>

#include "BaseLib/Utils/Logger.h"
#include "Game/Data/HeroData.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Skill/SkillData.h"
#include "Game/Unit/FighterUnit.h"
#include "Game/Unit/Monster.h"

namespace Game {

using engine::Vector3;

void BulletNavalMine::OnAddToStage() {
    ConnectTrajectory(m_naval);
    SetTrajectory(&m_naval);
    _bulletTime = GetBulletTime();
    _isBigMine = false;
    std::shared_ptr<FighterUnit> attacker = AttackerPtr();
    auto* hero = attacker ? dynamic_cast<HeroData*>(attacker->FighterData()) : nullptr;
    if (hero) {
        hero->AttackNum += 1;
        // The fraction is cut off and zero or less means no big mines, which also keeps the modulo
        // from dividing by zero. With 3, the counts 3, 6 and 9 are big.
        const int32_t k = static_cast<int32_t>(G(AttributeType::BigMineNum));
        if (k > 0) _isBigMine = hero->AttackNum % k == 0;
    } else if (attacker) {
        BaseLib::Logger::LogMagenta(
            fmt::format("BulletNavalMine.OnAddToStage() => the attacker is not a hero, bullet uid:{}; the mine is not counted and never big",
                        m_bulletData ? m_bulletData->UnitUid : 0));
    }
    BulletBase::OnAddToStage();
}

// Each call draws a new distance from the current position, so two calls give different points.
Vector3 BulletNavalMine::GetTargetPos() {
    return Pos() + Vector3(1, 0, 0) * BattleManager::Instance().Random().Range(4.0f, 6.0f);
}

void BulletNavalMine::OnUpdate(float deltaTime) {
    BulletBase::OnUpdate(deltaTime);
    if (!m_bulletData) return;
    if (_isBigMine)
        if (engine::Transform* node = UnitTransform.Get()) node->SetLocalScale(Vector3::One() * kBigScale);
    // The countdown comes before the hit test: a mine whose time runs out in this step goes
    // without exploding.
    _bulletTime -= deltaTime;
    if (_bulletTime < 0) {
        RemoveBullet();
        return;
    }
    CheckHit();
}

// Every step of a naval mine: range lookups into a buffer that keeps its room.
void BulletNavalMine::CheckHit() {
    if (!m_bulletData || !AttackerValid()) return;
    const Vector3 p = Pos();
    // The centre blast gates the other two: unless it finds a monster, the mine stays and neither
    // side is tested.
    if (!DoRadiusDamage(p)) return;
    if (S(AttributeType::VerticalDamage) > 0) {
        DoRadiusDamage(p + Vector3::Forward() * kVerticalOffset);
        DoRadiusDamage(p + Vector3::Back() * kVerticalOffset);
    }
    PlayHitEffect();
    RemoveBullet();
}

bool BulletNavalMine::DoRadiusDamage(Vector3 pos) {
    if (!m_bulletData) return false;
    BattleManager& battle = BattleManager::Instance();
    // This lookup is only the trigger; the next one refills the same buffer with the blast's
    // victims. A damage radius of 2 with a rate of 0.5 gives 3, or 4.5 for a big mine.
    battle.FindRangeMonsters(pos, kTrigger, RangeType::Circle, _attackIgnoredList, m_found);
    if (m_found.empty()) return false;
    const SkillDef* def = m_bulletData->SkillData ? m_bulletData->SkillData->Def : nullptr;
    float radius = (def ? def->DamageRadius : 0) * (1 + G(AttributeType::DamageRadiusRate));
    if (_isBigMine) radius *= kBigScale;
    battle.FindRangeMonsters(pos, radius, RangeType::Circle, _attackIgnoredList, m_found);
    if (m_found.empty()) return false;
    for (size_t i = m_found.size(); i-- > 0;) DoBulletDamage(m_found[i], nullptr);
    return true;
}

float BulletNavalMine::GetExtraAttackRateAdd(FighterUnit* target) {
    float a = _isBigMine ? 2.0f : 1.0f;
    const float fullHp = G(AttributeType::FullHpDamageRate);
    const FighterDataBase* data = target ? target->FighterData() : nullptr;
    // The bonus is added to the size factor, not multiplied: a big mine with 0.5 gets 2.5 times
    // the base value.
    if (fullHp > 0 && data && data->CurHp == data->MaxHp) a += fullHp;
    return BulletBase::GetExtraAttackRateAdd(target) * a;
}

}  // namespace Game
