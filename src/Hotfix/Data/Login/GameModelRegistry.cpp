#include "Hotfix/Data/Login/GameModelRegistry.h"

#include <utility>

namespace Hotfix {

std::array<std::function<void()>, GameModelRegistry::kSlots>& GameModelRegistry::Inits() {
    static std::array<std::function<void()>, kSlots> inits;
    return inits;
}

void GameModelRegistry::Register(Slot slot, std::function<void()> init) {
    Inits()[static_cast<size_t>(slot)] = std::move(init);
}

void GameModelRegistry::InitAll() {
    for (const std::function<void()>& init : Inits())
        if (init) init();
}

bool GameModelRegistry::IsRegistered(Slot slot) { return static_cast<bool>(Inits()[static_cast<size_t>(slot)]); }

void GameModelRegistry::Clear() { Inits() = {}; }

// The models arrive one by one; each adds its line here:
//     GameModelRegistry::Register(GameModelRegistry::Slot::User, [] { UserModel::Instance().Init(); });
void RegisterGameModels() {}

}  // namespace Hotfix
