/*
 * Runs one unit action per beam and hands its steps and damage triggers on to them. The first beam
 * takes the attacker's behaviour target, the extra ones ask SearchTarget, and a unit can ask again
 * through its handler. _ignoreMonsters is shared by them all: a monster picked for one beam is
 * passed to later searches as one to skip, until the cast is disposed.
 */
#include "Game/Skill/LaserSkillAction.h"

#include "Game/Behaviour/FighterBehaviourData.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

FighterUnit* LaserSkillAction::BehaviourTarget() const {
    std::shared_ptr<FighterUnit> attacker = AttackerPtr();
    const FighterBehaviourData* data = attacker ? attacker->BehaviourData() : nullptr;
    return data ? data->GetTarget() : nullptr;
}

FighterUnit* LaserSkillAction::SearchTarget() {
    std::shared_ptr<FighterUnit> attacker = AttackerPtr();
    if (!attacker) return nullptr;
    m_ignored.clear();
    for (const auto& unit : _ignoreMonsters)
        if (std::shared_ptr<FighterUnit> u = unit.lock()) m_ignored.push_back(u.get());
    FighterUnit* t = attacker->SearchAttackTarget(&m_ignored);
    if (t) _ignoreMonsters.push_back(std::static_pointer_cast<FighterUnit>(t->shared_from_this()));
    // The behaviour follows the latest pick, and is given null when the search found none.
    if (FighterBehaviourData* data = attacker->BehaviourData()) data->SetTarget(t);
    return t;
}

void LaserSkillAction::AddUnitAction(FighterUnit* target) {
    std::weak_ptr<FighterUnit> weakTarget;
    if (target) weakTarget = std::static_pointer_cast<FighterUnit>(target->shared_from_this());
    auto unit = std::make_unique<LaserSkillUnitAction>(SkillData, Attacker, std::move(weakTarget));
    // The handlers hold a plain pointer to this action, so the units must not outlive it; the list
    // owns them.
    unit->SetSearchTargetHandler([this] { return SearchTarget(); });
    unit->AddFireAudio = [this](bool isLoop) { return SkillActionBase::AddFireAudio(isLoop); };
    _laserSkillUnitList.push_back(std::move(unit));
}

void LaserSkillAction::OnInitialize() {
    SkillActionBase::OnInitialize();
    FighterUnit* first = BehaviourTarget();
    if (first) _ignoreMonsters.push_back(std::static_pointer_cast<FighterUnit>(first->shared_from_this()));
    // Added even without a target, so that the cast has at least one beam; the unit then starts
    // with an empty target.
    AddUnitAction(first);
    // A bonus of 2.5 adds three beams, for i = 0, 1 and 2, which makes four.
    const float more = G(AttributeType::BulletSalvoNum);
    // Bounded like a volley, so that stacked bonuses cannot flood the battle with beams.
    for (int32_t i = 0; static_cast<float>(i) < more && i < 20; ++i) AddUnitAction(SearchTarget());
}

void LaserSkillAction::AddSkillEffect() { Scope().Run(ShowBeams()); }

engine::Task<> LaserSkillAction::ShowBeams() {
    std::shared_ptr<FighterUnit> attacker = AttackerPtr();
    // Read before the wait, while the attacker is at hand; it is not held during the delay.
    const float burst = SkillData ? SkillData->GetBurstTime(attacker.get()) : 0.0f;
    attacker.reset();
    co_await BattleManager::Instance().Delay(burst);
    for (auto& unit : _laserSkillUnitList) Scope().Run(unit->AddSkillEffect());
}

// Part of the fighter's step: no allocation.
void LaserSkillAction::OnUpdate(float deltaTime) {
    for (auto& unit : _laserSkillUnitList) unit->OnUpdate(deltaTime);
    SkillActionBase::OnUpdate(deltaTime);
}

void LaserSkillAction::OnDamageTrigger() {
    SkillActionBase::OnDamageTrigger();
    std::shared_ptr<FighterUnit> attacker = AttackerPtr();
    const FighterBehaviourData* data = attacker ? attacker->BehaviourData() : nullptr;
    // The base has already handled the trigger; while LookAtTarget is set only the beams sit it
    // out.
    if (data && data->LookAtTarget) return;
    for (size_t i = 0; i < _laserSkillUnitList.size(); ++i) _laserSkillUnitList[i]->OnDamageTrigger();
}

void LaserSkillAction::OnDispose() {
    SkillActionBase::OnDispose();
    // Disposed before the clear, which destroys the units.
    for (auto& unit : _laserSkillUnitList) unit->OnDispose();
    _laserSkillUnitList.clear();
    _ignoreMonsters.clear();
}

}  // namespace Game
