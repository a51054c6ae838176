/*
 * Swaps the status held on the carrier at each trigger and gives it back at the end, remembering
 * it by its id.
 */
#include "Game/Buff/ControlBuffAction.h"

#include "Game/Unit/FighterUnit.h"

namespace Game {

void ControlBuffAction::ReleaseStatus() {
    if (_controlId == 0) return;
    if (std::shared_ptr<FighterUnit> fighter = Fighter.lock())
        if (FighterBehaviourData* data = fighter->BehaviourData()) data->RemoveStatus(_controlId);
    // Forgotten even when the carrier is gone, so a second release does nothing.
    _controlId = 0;
}

void ControlBuffAction::OnBuffTrigger() {
    ReleaseStatus();
    std::shared_ptr<FighterUnit> fighter = Fighter.lock();
    if (FighterBehaviourData* data = fighter ? fighter->BehaviourData() : nullptr)
        _controlId = data->AddStatus(FighterStatus());
}

void ControlBuffAction::OnBuffEnd() { ReleaseStatus(); }

}  // namespace Game
