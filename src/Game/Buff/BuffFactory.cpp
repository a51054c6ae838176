/*
 * Turns a buff record into the behaviour that runs it. An installed factory, kept in one
 * function-local static, takes precedence over the switch on the row's Type; both are reached only
 * with a record that has a row.
 */
#include "Game/Buff/BuffFactory.h"

#include "Game/Buff/AttributeBuffAction.h"
#include "Game/Buff/DamageBuffAction.h"
#include "Game/Buff/FrozenBuffAction.h"
#include "Game/Buff/VertigoBuffAction.h"
#include "Game/Config/BuffType.h"

namespace Game {

namespace {

BuffFactory::Factory& InstalledFactory() {
    static BuffFactory::Factory factory;
    return factory;
}

}  // namespace

void BuffFactory::SetFactory(Factory factory) { InstalledFactory() = std::move(factory); }

std::shared_ptr<BuffActionBase> BuffFactory::CreateBuffAction(const std::shared_ptr<BuffData>& data,
                                                              const std::shared_ptr<FighterUnit>& attacker,
                                                              const std::shared_ptr<FighterUnit>& fighter) {
    if (!data || !data->Def) return nullptr;
    // An empty std::function tests false, which leads to the switch. An installed one decides
    // alone: its nullptr is returned as it is, with no fallback.
    if (InstalledFactory()) return InstalledFactory()(data, attacker, fighter);
    switch (data->Def->Type) {
        case BuffType::Damage: return std::make_shared<DamageBuffAction>(attacker, fighter);
        case BuffType::Vertigo: return std::make_shared<VertigoBuffAction>(attacker, fighter);
        case BuffType::Attribute: return std::make_shared<AttributeBuffAction>(attacker, fighter);
        case BuffType::Frozen: return std::make_shared<FrozenBuffAction>(attacker, fighter);
        default: return nullptr;
    }
}

}  // namespace Game
