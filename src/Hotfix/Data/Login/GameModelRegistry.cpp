/*
 * Holds one initialising call per model slot and runs them in slot order at log-in. Registration
 * only stores the calls, so no model is initialised until InitAll. RegisterGameModels also
 * installs the callbacks through which advertisement, shop and guide code reach the models; these
 * look their model up on each call, because they are installed before the models start.
 */
#include "Hotfix/Data/Login/GameModelRegistry.h"

#include <string>
#include <utility>

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Card/Model/CardModel.h"
#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "Hotfix/Data/Shop/Model/ShopModel.h"
#include "Hotfix/Data/SignIn/Model/SignInModel.h"
#include "Hotfix/Data/Task/Model/TaskModel.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/SDK/AdsServices.h"

namespace Hotfix {

// The table is a function-local static, built on first use, so a registration works however early
// it comes.
std::array<std::function<void()>, GameModelRegistry::kSlots>& GameModelRegistry::Inits() {
    static std::array<std::function<void()>, kSlots> inits;
    return inits;
}

void GameModelRegistry::Register(Slot slot, std::function<void()> init) {
    Inits()[static_cast<size_t>(slot)] = std::move(init);
}

void GameModelRegistry::InitAll() {
    // Slots follow the enumeration, so the user model is initialised before the item model, and
    // that one before hero and card. Empty slots are skipped because calling an empty
    // std::function throws.
    for (const std::function<void()>& init : Inits())
        if (init) init();
}

bool GameModelRegistry::IsRegistered(Slot slot) { return static_cast<bool>(Inits()[static_cast<size_t>(slot)]); }

// Assigning an empty array resets all slots, so IsRegistered then answers false for each.
void GameModelRegistry::Clear() { Inits() = {}; }

namespace {

// The model of class T when the log-in has started it; else nullptr, said in the log.
template <class T>
T* Started(const char* what) {
    T* model = T::Existing();
    // A model that exists but is not initialised, or is already disposed, is treated like a
    // missing one. Callers then drop the count.
    if (model && model->IsInitialized() && !model->Disposed()) return model;
    BaseLib::Logger::LogError(std::string("GameModelRegistry => the ") + what + " is not started; a watched "
                              "advertisement is not counted there");
    return nullptr;
}

// What the shell and the other models reach of these models.
void InstallModelSeams() {
    DataServices::Installed().SummonGuideRunning = [] {
        // Before the guide model has started the answer is simply false, with nothing logged,
        // since this is a query and no count is lost.
        const GuideModel* guide = GuideModel::Existing();
        return guide && guide->IsInitialized() && guide->GetCurrentGuide() == GuideId::ClickSummon;
    };
    AdsServices& ads = AdsServices::Installed();
    ads.AddUserAdsNum = [] {
        if (UserModel* user = Started<UserModel>("user model")) user->AddAdsNum();
    };
    ads.CompleteAdsTask = [] {
        if (TaskModel* task = Started<TaskModel>("task model")) task->CompleteTask(TaskModel::TaskEnum::ShowAds, 1);
    };
    // The count n is passed on as task progress, so opening several boxes at once can be one call.
    ShopModel::SetDrawBoxProgress([](int32_t n) {
        if (TaskModel* task = Started<TaskModel>("task model")) task->CompleteTask(TaskModel::TaskEnum::DrawBox, n);
    });
    ads.Track = [](const std::string& name, const std::string& placement, const std::string& param) {
        Report::Build(name).AddProperties("placement", placement).AddProperties("param", param).Track();
    };
}

}  // namespace

// The models arrive one by one; each adds its line here.
void RegisterGameModels() {
    using Slot = GameModelRegistry::Slot;
    // The lambdas delay Instance() until InitAll runs, so registering does not touch the models.
    GameModelRegistry::Register(Slot::User, [] { UserModel::Instance().Init(); });
    GameModelRegistry::Register(Slot::Map, [] { MapModel::Instance().Init(); });
    GameModelRegistry::Register(Slot::Item, [] { ItemModel::Instance().Init(); });
    GameModelRegistry::Register(Slot::Hero, [] { HeroModel::Instance().Init(); });
    GameModelRegistry::Register(Slot::Card, [] { CardModel::Instance().Init(); });
    GameModelRegistry::Register(Slot::Role, [] { RoleModel::Instance().Init(); });
    GameModelRegistry::Register(Slot::Shop, [] { ShopModel::Instance().Init(); });
    GameModelRegistry::Register(Slot::Task, [] { TaskModel::Instance().Init(); });
    GameModelRegistry::Register(Slot::SignIn, [] { SignInModel::Instance().Init(); });
    GameModelRegistry::Register(Slot::Guide, [] { GuideModel::Instance().Init(); });
    InstallModelSeams();
}

}  // namespace Hotfix
