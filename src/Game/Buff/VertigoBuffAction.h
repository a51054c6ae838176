// The stun: a control buff with the Vertigo status.
#pragma once

#include "Game/Buff/ControlBuffAction.h"

namespace Game {

class VertigoBuffAction : public ControlBuffAction {
public:
    using ControlBuffAction::ControlBuffAction;
    FighterBehaviourData::FighterStatus FighterStatus() const override {
        return FighterBehaviourData::FighterStatus::Vertigo;
    }
};

}  // namespace Game
