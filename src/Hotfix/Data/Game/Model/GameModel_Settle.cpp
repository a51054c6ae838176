// The end of a battle run: victory (with its effect), failure, and the settlement - win streak,
// season-pass keys, the chapter's record, the two analytics events, the race and task counts, the
// dialogs - and the reward ratio those dialogs apply.
#include <algorithm>
#include <cmath>
#include <string>

#include "BaseLib/Utils/Effect.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/Hero.h"
#include "Hotfix/Config/Def/ChapterDef.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Game/Event/GameEvent.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Data/Game/Model/GameScreens.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/LocalData/Data/Levels.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "engine/Routines/Routines.h"

namespace Hotfix {

using Game::BattleManager;

namespace {

UserModel* StartedUser() {
    UserModel* user = UserModel::Existing();
    return user && user->IsInitialized() ? user : nullptr;
}

}  // namespace

void GameModel::GameVictory(bool force) {
    if (_isSettle || (!force && IsPause())) return;
    _isSettle = true;  // from here on no hero joins and no orb is raised
    engine::Fire(RunScope(), VictoryRoutine());
}

// In the run's scope: a run disposed during the effect (a forced stage change) never settles.
engine::Task<> GameModel::VictoryRoutine() {
    BattleManager& bm = BattleManager::Instance();
    const int64_t top = GetTopHeroUid();
    if (top > 0 && bm.GetHeroByUid(top)) {
        DispatchEvent(GameEvent::ShowMask);
        co_await bm.GetHeroByUid(top)->Ready();
        if (Game::Hero* hero = bm.GetHeroByUid(top)) {
            std::shared_ptr<BaseLib::Effect> effect = bm.AddEffect(
                "FightEffect/FX_WinEffect", hero->Pos() + engine::Vector3(0, 0, 1.5f), engine::Vector3(1, 1, 1), 1);
            co_await engine::DelayMs(1200);
            if (effect) bm.RemoveEffect(effect.get());
        }
    }
    GameSettle(true, false);
    Pause();
    if (UserModel* user = StartedUser()) user->AddRacingLevel();
    GameScreens::VictoryDialog();
    MapModel::Instance().GameVictory();
    CompleteTask(TaskModel::TaskEnum::BattleVictory, 1);
}

void GameModel::GameFail(bool force, bool ignoreBest) {
    if (_isSettle || (!force && IsPause())) return;
    _isSettle = true;
    GameSettle(false, ignoreBest);
    Pause();
    GameScreens::FailDialog();
}

void GameModel::GameSettle(bool victory, bool ignoreBest) {
    UserModel* user = StartedUser();
    UserData* userData = LocalDataManager::Instance().UserData;
    // The streak before this result (the user model changes it from the streak chapter on).
    const int32_t streak = user ? user->SettleWinStreak(victory) : (userData ? userData->comboTimes : 0);
    if (!_chapterDef || !userData) return;

    Levels& levels = MapModel::Instance().GetLevelInfo(_chapterDef->ID);
    const int32_t times = levels.times;
    // A first victory is one on the top chapter that has not been won before: at the last chapter
    // of the game the top chapter never moves on, so the chapter's best share tells a repeat.
    const bool wonBefore = levels.best >= 1.0f;
    const char* result = victory ? (MapModel::Instance().GetTopLevel() == _chapterDef->ID && !wonBefore ? "first_win" : "win")
                                 : (_heroUidList.empty() ? "lose" : "quit");
    if (!ignoreBest) {
        const float share = TotalMonster > 0 ? static_cast<float>(KillMonster) / static_cast<float>(TotalMonster) : 1.0f;
        levels.best = std::max(levels.best, victory ? 1.0f : std::min(share, 0.99f));
    }
    userData->Save();  // the attempt counted at the set-up and the best share
    BaseLib::Logger::Log("GameModel => chapter " + std::to_string(_chapterDef->ID) + " settled (" + result + "): " +
                         std::to_string(KillMonster) + " of " + std::to_string(TotalMonster) + " monsters in " +
                         std::to_string(static_cast<int32_t>(BattleManager::Instance().GetBattleTime())) + " s, level " +
                         std::to_string(_level));

    if (user) user->AddRoyalPassExp(KeyCollectNum);
    const RoyalPass* pass = userData->royalPass ? &*userData->royalPass : nullptr;
    Report::Build("pass_key_get")
        .AddProperties("num", KeyCollectNum)
        .AddProperties("round", pass ? pass->round : 0)
        .AddProperties("total_num", pass ? pass->exp : 0)
        .Track();

    Report::Build("main_level_settle")
        .AddProperties("level_id", _chapterDef->ID)
        .AddProperties("first_challenge", times == 1 ? 1 : 2)
        .AddProperties("kill_num", KillMonster)
        .AddProperties("level", _level)
        .AddProperties("duration", BattleManager::Instance().GetBattleTime())
        .AddProperties("result", std::string(result))
        .AddProperties("challenge_num", times)
        .AddProperties("ad_times", _adsTimes)
        .AddProperties("revive", _hasRevive ? 1 : 0)
        .AddProperties("victory_times", streak)
        .AddProperties("chosen_item", ChosenItem())
        .AddProperties("victory_skill", _turnId)
        .Track();
}

float GameModel::GetRewardsRatio() const {
    // A chapter with nothing to fight was fought in full.
    const float share = TotalMonster > 0 ? static_cast<float>(KillMonster) / static_cast<float>(TotalMonster) : 1.0f;
    return share * (1 + _cardsFormatAttrs.Get(Game::AttributeType::CoinRate));
}

std::vector<ItemData> GameModel::GetSettleRewards(bool victory) const {
    std::vector<ItemData> items;
    if (!_chapterDef || !_chapterDef->Reward) return items;
    const float ratio = GetRewardsRatio() * (victory ? 1.0f : 0.5f);
    const int32_t gold = TurnAttributeType == Game::AttributeType::SettleGoldAdd ? static_cast<int32_t>(TurnAttributeValue) : 0;
    bool goldGiven = false;
    for (const auto& reward : *_chapterDef->Reward) {
        int32_t num = static_cast<int32_t>(std::floor(static_cast<float>(reward.Num) * ratio));
        if (reward.Id == ItemID::Gold) {
            num += gold;
            goldGiven = true;
        }
        if (num > 0) items.push_back(ItemData{reward.Id, num});
    }
    if (!goldGiven && gold > 0) items.push_back(ItemData{ItemID::Gold, gold});
    return items;
}

}  // namespace Hotfix
