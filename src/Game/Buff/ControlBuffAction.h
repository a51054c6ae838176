// The buffs that hold a unit still (stun, freeze): each trigger registers the behaviour's status
// on the carrying unit's behaviour data, whose control condition keeps the unit still while any
// status is registered; the end removes it. A buff with an interval gives back the status of its
// previous trigger before it registers the next one, so that a unit is never left holding a
// status no buff will remove. A carrier without behaviour data is not held.
#pragma once

#include <cstdint>

#include "Game/Behaviour/FighterBehaviourData.h"
#include "Game/Buff/BuffActionBase.h"

namespace Game {

class ControlBuffAction : public BuffActionBase {
public:
    using BuffActionBase::BuffActionBase;

    virtual FighterBehaviourData::FighterStatus FighterStatus() const = 0;
    // The id of the status registered by the last trigger; 0 for none.
    int32_t ControlId() const { return _controlId; }

    void OnBuffTrigger() override;
    void OnBuffEnd() override;

protected:
    // Gives back the registered status, if any.
    void ReleaseStatus();

    int32_t _controlId = 0;
};

}  // namespace Game
