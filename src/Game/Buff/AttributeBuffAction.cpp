/*
 * Recomputes the carrier's derived attributes at each trigger, or does nothing once the carrier is
 * gone.
 */
#include "Game/Buff/AttributeBuffAction.h"

#include "Game/Unit/FighterUnit.h"

namespace Game {

void AttributeBuffAction::OnBuffTrigger() {
    if (std::shared_ptr<FighterUnit> fighter = Fighter.lock())
        if (FighterDataBase* data = fighter->FighterData()) data->RefreshAttribute();
}

}  // namespace Game
