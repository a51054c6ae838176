// Stand-ins for the battle dialogs, for tests that play a run without its screens: the first offer
// of a rogue choice is taken, the revive is refused (the run fails), and the victory or fail
// dialog grants its rewards (GameModel::GetSettleRewards) and, on the next frame, asks for the home
// stage, as a claim does.
#pragma once

#include <vector>

#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Game/Model/GameScreens.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Rogue/Model/RogueModel.h"
#include "Hotfix/Stage/StageManager.h"
#include "engine/Routines/Routines.h"

namespace runtest {

inline engine::Task<> ClaimEndDialog(bool victory) {
    co_await engine::NextFrame();  // the settlement that opened it has ended first
    Hotfix::GameModel* run = Hotfix::GameModel::Running();
    if (!run) co_return;
    const std::vector<Hotfix::ItemData> rewards = run->GetSettleRewards(victory);
    Hotfix::ItemModel* items = Hotfix::ItemModel::Existing();
    if (items && items->IsInitialized())
        items->AddItems(victory ? Hotfix::ItemModel::ItemPlacement::GameVictoryRewards
                                : Hotfix::ItemModel::ItemPlacement::GameFailRewards,
                        rewards, true);
    Hotfix::StageManager::Instance().EnterStage(Hotfix::StageType::HomeStage, {});
}

inline void InstallHeadlessDialogs() {
    Hotfix::GameScreens& s = Hotfix::GameScreens::Installed();
    s.ShowRogueDialog = [](const std::vector<const Hotfix::RougeSkillDef*>& offers, bool) {
        Hotfix::RogueModel* rogue = Hotfix::RogueModel::Existing();
        if (rogue && !offers.empty() && offers.front()) rogue->SelectRogue(*offers.front(), false);
    };
    s.ShowReviveDialog = [] {
        if (Hotfix::GameModel* run = Hotfix::GameModel::Running()) run->GameFail(true, false);
    };
    auto end = [](bool victory) {
        return [victory] {
            if (Hotfix::GameModel* run = Hotfix::GameModel::Running()) engine::Fire(run->RunScope(), ClaimEndDialog(victory));
        };
    };
    s.ShowVictoryDialog = end(true);
    s.ShowFailDialog = end(false);
}

}  // namespace runtest
