#include "Game/Buff/BuffFactory.h"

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
    if (InstalledFactory()) return InstalledFactory()(data, attacker, fighter);
    return nullptr;
}

}  // namespace Game
