#include "Game/Buff/FrozenBuffAction.h"

#include "Game/Config/BuffKind.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

void FrozenBuffAction::OnBuffTrigger() {
    std::shared_ptr<FighterUnit> fighter = Fighter.lock();
    const FighterDataBase* data = fighter ? fighter->FighterData() : nullptr;
    _isValid = data && data->ContainsKindBuff(BuffKind::Slow);
    if (_isValid)
        ControlBuffAction::OnBuffTrigger();
    else
        ReleaseStatus();  // a freeze whose slow ended meanwhile lets go
}

}  // namespace Game
