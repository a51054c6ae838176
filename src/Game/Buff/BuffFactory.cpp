#include "Game/Buff/BuffFactory.h"

namespace Game {

std::shared_ptr<BuffActionBase> BuffFactory::CreateBuffAction(const std::shared_ptr<BuffData>& data,
                                                              const std::shared_ptr<FighterUnit>& /*attacker*/,
                                                              const std::shared_ptr<FighterUnit>& /*fighter*/) {
    if (!data || !data->Def) return nullptr;
    return nullptr;
}

}  // namespace Game
