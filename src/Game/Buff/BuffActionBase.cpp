#include "Game/Buff/BuffActionBase.h"

#include "Game/Unit/FighterUnit.h"

namespace Game {

void BuffActionBase::Start(std::shared_ptr<Game::BuffData> data) {
    if (Enabled()) return;
    OnInitialize();
    BuffData = std::move(data);
    _isCheckInterval = true;
    _interval = 0;
    _durationTime = 0;
    AddEffect();
}

void BuffActionBase::RefreshTime() {
    _durationTime = 0;
    RefreshEffect();
}

namespace {

const std::string* RowEffect(const Game::BuffData* data) {
    return data && data->Def && !data->Def->Effect.empty() ? &data->Def->Effect : nullptr;
}

}  // namespace

void BuffActionBase::AddEffect() {
    const std::string* effect = RowEffect(BuffData.get());
    if (!effect) return;
    if (std::shared_ptr<FighterUnit> fighter = Fighter.lock()) fighter->AddEffect(*effect, 1, 1);
}

void BuffActionBase::RemoveEffect() {
    const std::string* effect = RowEffect(BuffData.get());
    if (!effect) return;
    if (std::shared_ptr<FighterUnit> fighter = Fighter.lock()) fighter->RemoveEffect(*effect);
}

void BuffActionBase::RefreshEffect() {
    const std::string* effect = RowEffect(BuffData.get());
    if (!effect) return;
    if (std::shared_ptr<FighterUnit> fighter = Fighter.lock()) fighter->RefreshEffect(*effect);
}

void BuffActionBase::RemoveBuff() {
    if (std::shared_ptr<FighterUnit> fighter = Fighter.lock())
        fighter->RemoveBuff(BuffData.get());
    else
        Dispose();
}

void BuffActionBase::CheckBuffInterval(float dt) {
    const BuffDef* def = BuffData ? BuffData->Def : nullptr;
    if (!def) return;
    _interval += dt;
    if (_interval < def->Interval) return;
    OnBuffTrigger();
    if (def->Interval != 0)
        _interval -= def->Interval;
    else
        _isCheckInterval = false;
}

void BuffActionBase::CheckDurationTime(float dt) {
    const BuffDef* def = BuffData ? BuffData->Def : nullptr;
    if (!def) return;
    _durationTime += dt;
    if (_durationTime >= def->Duration) RemoveBuff();
}

// Part of the carrying unit's step: no allocation.
void BuffActionBase::OnUpdate(float deltaTime) {
    if (!BuffData || !BuffData->Def) return;
    // A buff whose attacker has gone triggers no more, but still runs out: a stun of a fallen hero
    // must not hold its monster for ever.
    if (_isCheckInterval && !Attacker.expired()) CheckBuffInterval(deltaTime);
    // A trigger may end the buff (a kill disposes the carrier's behaviours).
    if (!Enabled() || !BuffData) return;
    if (BuffData->Def->Duration >= 0) CheckDurationTime(deltaTime);
}

void BuffActionBase::OnDispose() {
    m_scope.Cancel();
    RemoveEffect();
    OnBuffEnd();
    Attacker.reset();
    Fighter.reset();
    BuffData.reset();
    UpdateBase::OnDispose();
}

}  // namespace Game
