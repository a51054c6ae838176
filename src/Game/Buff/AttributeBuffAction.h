// The attribute buff (slower walk, more attack, ...): its attributes join the carrier's from the
// moment its record is on the unit. Each trigger refreshes the carrier's derived values (move
// speed, attack range, hit points) with them. Values computed on demand drop the buff at once when
// it ends; the walk reads the move speed on demand (FighterDataBase::GetMoveSpeed), so a slow ends
// with its buff.
#pragma once

#include "Game/Buff/BuffActionBase.h"

namespace Game {

class AttributeBuffAction : public BuffActionBase {
public:
    using BuffActionBase::BuffActionBase;
    void OnBuffTrigger() override;
};

}  // namespace Game
