// Base of the behaviour that runs one buff on the unit carrying it (damage over time, stun, freeze,
// attributes). The unit keeps its running behaviours, steps them every battle step before its skill
// actions, and disposes them when the buff ends or the unit goes.
//
// Timing every behaviour shares, per battle step while enabled (OnUpdate):
//   1. once the attacker has gone the buff triggers no more, but its duration still runs, so that
//      the stun or freeze of a fallen hero ends;
//   2. the trigger timer: the step's time accumulates; once it reaches the row's Interval the
//      behaviour triggers (OnBuffTrigger) and the interval is taken off, so a step triggers at most
//      once; an Interval of 0 triggers once, at the first step, and then stops the timer;
//   3. the duration: a Duration of 0 or more ends the buff (RemoveBuff) once the time since the
//      last (re)start reaches it; a negative one never expires.
// The trigger comes before the duration check, so a 0.5 s buff of 2 s triggers at 0.5, 1.0, 1.5 and
// 2.0 s. A repeated hit calls RefreshTime: the duration starts over, the trigger timer runs on.
//
// RemoveBuff hands the behaviour to the carrying unit, which drops the record, takes the behaviour
// out of its list and disposes it: calling it from inside OnUpdate is safe (the unit keeps the
// object until the next battle step). Dispose removes the row's effect, runs OnBuffEnd and forgets
// attacker, carrier and record.
//
// The action's own routines run in its Scope() and end when it is disposed.
// The attacker and the carrying unit are known weakly: either may be gone while the buff runs.
//
// Main thread only. The step allocates nothing.
#pragma once

#include <memory>

#include "BaseLib/Module/UpdateBase.h"
#include "engine/Routines/CancellationScope.h"
#include "Game/Buff/BuffData.h"

namespace Game {

class FighterUnit;

class BuffActionBase : public BaseLib::UpdateBase {
public:
    BuffActionBase(std::weak_ptr<FighterUnit> attacker, std::weak_ptr<FighterUnit> fighter)
        : Attacker(std::move(attacker)), Fighter(std::move(fighter)) {}

    // Starts the behaviour with its record (ignored when it runs already): enables, resets both
    // timers and shows the row's effect.
    virtual void Start(std::shared_ptr<Game::BuffData> data);
    // A repeated hit: the duration starts over and the effect restarts.
    virtual void RefreshTime();
    void AddEffect();
    virtual void RemoveEffect();
    void RefreshEffect();
    // Ends the buff through the carrying unit (see above).
    void RemoveBuff();
    void CheckDurationTime(float dt);
    virtual void CheckBuffInterval(float dt);
    // What the buff does at each trigger; nothing in the base.
    virtual void OnBuffTrigger() {}
    // What the buff undoes when it goes; nothing in the base.
    virtual void OnBuffEnd() {}

    Game::BuffData* GetBuffData() const { return BuffData.get(); }
    engine::CancellationScope& Scope() { return m_scope; }
    float IntervalTime() const { return _interval; }
    float DurationTime() const { return _durationTime; }

    void OnUpdate(float deltaTime) override;
    void OnDispose() override;

    std::weak_ptr<FighterUnit> Attacker;
    std::weak_ptr<FighterUnit> Fighter;

protected:
    std::shared_ptr<Game::BuffData> BuffData;
    bool _isCheckInterval = false;
    float _interval = 0;
    float _durationTime = 0;

private:
    engine::CancellationScope m_scope;
};

}  // namespace Game
