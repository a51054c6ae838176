#include "Game/Manager/BattleDoor.h"

namespace Game {

std::unique_ptr<BattleDoor> BattleDoor::Create(const std::string& /*name*/, float /*posX*/) { return nullptr; }

}  // namespace Game
