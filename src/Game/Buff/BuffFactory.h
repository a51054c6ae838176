// Picks the behaviour of a buff by its row's Type (BuffType): damage, stun, attributes, freeze.
#pragma once

#include <functional>
#include <memory>

#include "Game/Buff/BuffActionBase.h"

namespace Game {

class BuffFactory {
public:
    BuffFactory() = delete;
    // The behaviour for data.Def->Type (Damage, Vertigo, Attribute, Frozen), or nullptr for any other
    // type, which the unit logs and the hit survives.
    static std::shared_ptr<BuffActionBase> CreateBuffAction(const std::shared_ptr<BuffData>& data,
                                                            const std::shared_ptr<FighterUnit>& attacker,
                                                            const std::shared_ptr<FighterUnit>& fighter);
    // Replaces the choice of behaviour (tests install stand-in behaviours with it); empty restores it.
    using Factory = std::function<std::shared_ptr<BuffActionBase>(
        const std::shared_ptr<BuffData>& data, const std::shared_ptr<FighterUnit>& attacker,
        const std::shared_ptr<FighterUnit>& fighter)>;
    static void SetFactory(Factory factory);
};

}  // namespace Game
