/*
 * Passes the game stage's calls on to the current GameModel, which is looked up afresh each time,
 * so neither this class nor its callbacks keep a run alive. Install must come first to fill the
 * slots; Init then sets up the run, and GamePrepare, Update and Dispose do nothing when they find
 * none.
 */
#include "Hotfix/Data/Game/Model/GameRun.h"

#include <memory>

#include "Game/Manager/SkillResConfigPool.h"
#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/SDK/AdsServices.h"

namespace Hotfix {

void GameRun::Install() {
    StageServices::Installed().BattleRun = std::make_shared<GameRun>();
    DataServices& data = DataServices::Installed();
    // Without a running battle, pausing and resuming have no effect.
    data.PauseBattle = [] {
        if (GameModel* run = GameModel::Running()) run->Pause();
    };
    data.ResumeBattle = [] {
        if (GameModel* run = GameModel::Running()) run->Resume();
    };
    // An advertisement outside a battle has no run to count in (the next run starts at 0 anyway).
    AdsServices::Installed().AddBattleAdsTimes = [] {
        if (GameModel* run = GameModel::Existing()) run->AddAdsTimes();
    };
}

engine::Task<> GameRun::LoadSkillResources() { co_await Game::SkillResConfigPool::Init(); }

void GameRun::Init() { GameModel::Instance().Init(); }

void GameRun::GamePrepare() {
    if (GameModel* run = GameModel::Running()) run->GamePrepare();
}

void GameRun::Update(float deltaTime) {
    if (GameModel* run = GameModel::Running()) run->Update(deltaTime);
}

void GameRun::Dispose() {
    if (GameModel* run = GameModel::Existing()) run->Dispose();
}

}  // namespace Hotfix
