// Picks the behaviour of a buff by its row's Type (BuffType): damage, stun, attributes, freeze.
#pragma once

#include <memory>

#include "Game/Buff/BuffActionBase.h"

namespace Game {

class BuffFactory {
public:
    BuffFactory() = delete;
    // The behaviour for data.Def->Type, or nullptr for a type without one. No behaviour is built in
    // yet: every type answers nullptr, which the unit logs and the hit survives.
    static std::shared_ptr<BuffActionBase> CreateBuffAction(const std::shared_ptr<BuffData>& data,
                                                            const std::shared_ptr<FighterUnit>& attacker,
                                                            const std::shared_ptr<FighterUnit>& fighter);
};

}  // namespace Game
