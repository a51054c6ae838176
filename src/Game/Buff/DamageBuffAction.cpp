/*
 * Deals one tick of buff damage from the attacker to the carrier. The attacker's data calculates a
 * report, the skill may adjust it, and that same report goes to the carrier, so its amount must be
 * final before DoDamage.
 */
#include "Game/Buff/DamageBuffAction.h"

#include <cmath>

#include "Game/Data/DamageEntry.h"
#include "Game/Data/DamageReport.h"
#include "Game/Skill/SkillData.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

int32_t DamageBuffAction::PoisonDamage(int32_t damage, float p) {
    // Skipping the float arithmetic keeps the integer exact: a float cannot hold 16777217, which
    // would come back as 16777216.
    if (p == 0) return damage;
    return static_cast<int32_t>(std::nearbyint((1 + p) * static_cast<float>(damage)));
}

void DamageBuffAction::OnBuffTrigger() {
    std::shared_ptr<FighterUnit> attacker = Attacker.lock();
    std::shared_ptr<FighterUnit> fighter = Fighter.lock();
    if (!attacker || !fighter || !BuffData) return;
    FighterDataBase* attackerData = attacker->FighterData();
    FighterDataBase* targetData = fighter->FighterData();
    if (!attackerData || !targetData || fighter->IsDeath()) return;
    DamageReport* report = attackerData->CalcAttackDamage(*targetData, DamageEntry(BuffData.get()));
    if (!report) return;
    if (Game::SkillData* skill = BuffData->GetSkillData()) {
        const float p = skill->GetSkillAttribute(AttributeType::BuffPoisonDamage);
        // The same report carries the new amount: type and damage skin stay.
        if (p != 0) report->SetData(PoisonDamage(report->Damage, p), report->Type, report->DamageSkin);
        // Read after the poison factor is in: 100 with p 0.5 adds 150 to the total.
        skill->AddCastDamage(report->Damage);
    }
    fighter->DoDamage(report, attacker.get());
}

}  // namespace Game
