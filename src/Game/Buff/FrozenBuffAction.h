// The freeze: a control buff with the Frozen status that takes hold only on a unit already slowed
// (one holding a buff of the Slow kind when it triggers; this buff's own record counts). On any
// other unit it shows its effect for its duration and does not hold the unit.
#pragma once

#include "Game/Buff/ControlBuffAction.h"

namespace Game {

class FrozenBuffAction : public ControlBuffAction {
public:
    using ControlBuffAction::ControlBuffAction;
    FighterBehaviourData::FighterStatus FighterStatus() const override {
        return FighterBehaviourData::FighterStatus::Frozen;
    }
    // The last trigger found the unit slowed.
    bool IsValid() const { return _isValid; }

    void OnBuffTrigger() override;

private:
    bool _isValid = false;
};

}  // namespace Game
