#include "Hotfix/Data/Login/GameModelRegistry.h"

#include <utility>

#include "Hotfix/Data/Card/Model/CardModel.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "Hotfix/Data/Shop/Model/ShopModel.h"
#include "Hotfix/Data/SignIn/Model/SignInModel.h"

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
void RegisterGameModels() {
    using Slot = GameModelRegistry::Slot;
    GameModelRegistry::Register(Slot::Map, [] { MapModel::Instance().Init(); });
    GameModelRegistry::Register(Slot::Item, [] { ItemModel::Instance().Init(); });
    GameModelRegistry::Register(Slot::Hero, [] { HeroModel::Instance().Init(); });
    GameModelRegistry::Register(Slot::Card, [] { CardModel::Instance().Init(); });
    GameModelRegistry::Register(Slot::Role, [] { RoleModel::Instance().Init(); });
    GameModelRegistry::Register(Slot::Shop, [] { ShopModel::Instance().Init(); });
    GameModelRegistry::Register(Slot::SignIn, [] { SignInModel::Instance().Init(); });
}

}  // namespace Hotfix
