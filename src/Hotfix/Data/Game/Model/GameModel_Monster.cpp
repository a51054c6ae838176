// The battle run's clock: the tick, the queue of monster groups, summons, chasing chapters, the
// freeze, and what a monster's death brings (kills, tasks, the experience orb, the key, victory).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "BaseLib/Utils/Logger.h"
#include "Game/Data/MonsterData.h"
#include "Game/Manager/BattleManager.h"
#include "Hotfix/Config/Def/ChapterDef.h"
#include "Hotfix/Config/Global.h"
#include "Hotfix/Config/MonsterConfig.h"
#include "Hotfix/Config/MonsterRefreshConfig.h"
#include "Hotfix/Data/Game/Event/GameEvent.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Game/Model/GameScreens.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Task/Model/TaskModel.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "engine/Math/Random.h"
#include "engine/Routines/Routines.h"

namespace Hotfix {

using Game::AttributeType;
using Game::BattleManager;

namespace {

constexpr int32_t kChasingChapterType = 2;

}  // namespace

// The hot path of the run: one call per physics step. It allocates only when a group leaves the
// queue (every 2 s at most), never in the steps between.
void GameModel::Update(float dt) {
    // A pause stops the whole step, so the group timer, the battle and the advertisement timer all
    // stand still together.
    if (IsPause() || !_chapterDef) return;
    // Runs ahead of the battle's update, so a group leaving the queue is handed over before that
    // update.
    GenMonsterUpdate(dt);
    BattleManager::Instance().Update(dt);
    BoosterUpdate(dt);
    UpdateAdUnit(dt);
    MonsterGuideUpdate();
    // A chapter with nothing to fight (no wave row, or groups without monsters) ends once its
    // queue is empty: no death or all-dead signal would ever come.
    if (!_isSettle && TotalMonster == 0 && RefreshList.empty()) CheckVictory();
}

// False without a chapter, so callers can ask at any time.
bool GameModel::IsChasing() const { return _chapterDef && _chapterDef->Type == kChasingChapterType; }

bool GameModel::IsBoss(const MonsterDef& def) { return def.BossType == 2; }

// Fills the queue and fixes the number of kills needed for victory before the first monster
// appears. AddMonster and SummonMonster later correct that number when a monster is left out or
// summoned.
void GameModel::InitMonsterRefreshQueue() {
    if (!_chapterDef) return;
    const MonsterRefreshDef* row = MonsterRefreshConfig::Get(_chapterDef->MonsterRefresh);
    if (!row) {
        BaseLib::Logger::LogError("GameModel.InitMonsterRefreshQueue() => chapter " + std::to_string(_chapterDef->ID) +
                                  " names the wave row " + std::to_string(_chapterDef->MonsterRefresh) +
                                  ", which the wave table lacks; the chapter has nothing to fight");
        return;
    }
    TotalMonster = 0;
    KillMonster = 0;
    if (row->Refresh) {
        for (const RefreshClass& group : *row->Refresh) {
            RefreshList.push_back(group);
            // Has to match what GenMonsterUpdate creates: Num basic monsters plus one leader if Id
            // is set, so a group of 10 with a leader counts 11.
            TotalMonster += std::max(0, group.Num) + (group.Id != 0 ? 1 : 0);
        }
    }
    if (IsChasing()) {
        const int32_t n = static_cast<int32_t>(RefreshList.size());
        const GlobalDef* global = Global::Def();
        const int32_t g = global ? global->ChasingModeGroup : 0;
        // The number of groups between two pauses: 20 groups with a setting of 4 pause after every
        // 5. A setting of 0, or one larger than the number of groups, gives 0, and -1 gives a
        // negative number; the test for a positive value in GenMonsterUpdate then never pauses.
        _groupPauseNum = g == 0 ? 0 : (g == -1 ? -n : n / g);
    }
    MonsterDt = 1;  // the first group comes after 1 s of battle time, the others every 2 s
    KeyCollectNum = 0;
}

// Releases at most one group per call. During a freeze or a chasing pause the timer does not
// advance, so the wait goes on afterwards from where it stopped.
void GameModel::GenMonsterUpdate(float dt) {
    if (_frozenTime >= 0 || (IsChasing() && _pauseMonsterRefresh)) return;
    MonsterDt += dt;
    if (!(MonsterDt > MonsterInterval)) return;
    // The overshoot stays in the timer, which keeps the average spacing at the interval whatever
    // the step length.
    MonsterDt -= MonsterInterval;
    if (RefreshList.empty()) return;
    // A copy, since pop_front destroys the entry while the group is still needed below.
    const RefreshClass group = RefreshList.front();
    RefreshList.pop_front();

    int32_t replaceId = 0;
    // -1 matches no index in the loop, so without a replacement all of them are basic monsters.
    int32_t replacePos = -1;
    const float r = engine::Random::Range(0.0f, 1.0f);
    if (r < _chapterDef->ReplaceRate) {
        const auto& list = _chapterDef->ReplaceList;
        if (!list || list->empty()) {
            BaseLib::Logger::LogError("GameModel.GenMonsterUpdate() => chapter " + std::to_string(_chapterDef->ID) +
                                      " replaces monsters from an empty list; the group comes unchanged");
        } else {
            replaceId = (*list)[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list->size())))];
            // One position among the basic monsters is drawn; the leader is never replaced. With a
            // Num of 0 the loop does not run and the value has no effect.
            replacePos = engine::Random::Range(0, std::max(0, group.Num));
        }
    }
    std::vector<int64_t> uids;
    uids.reserve(static_cast<size_t>(std::max(0, group.Num)) + 1);
    for (int32_t i = 0; i < group.Num; ++i) {
        const int64_t uid = AddMonster(i == replacePos ? replaceId : kBasicMonster, group.HpRate, kSpawnX, 0);
        // AddMonster returns -1 for a monster it left out, and such an entry must not get into the
        // group.
        if (uid > 0) uids.push_back(uid);
    }
    // The leader is created last and alone uses the group's Height; the basic monsters walk at 0.
    if (group.Id != 0)
        if (const int64_t uid = AddMonster(group.Id, group.HpRate, kSpawnX, group.Height); uid > 0) uids.push_back(uid);
    std::reverse(uids.begin(), uids.end());  // the leader first
    BattleManager::Instance().AddMonsterGroup(std::move(uids));

    ++_addGroupNum;
    // With 20 groups and a pause number of 5 the queue stops after groups 5, 10 and 15. It does
    // not stop after the 20th, because nothing is left to hold back. ResumeMonsterRefresh lifts
    // the pause.
    if (!RefreshList.empty() && _groupPauseNum > 0 && _addGroupNum % _groupPauseNum == 0 && IsChasing())
        _pauseMonsterRefresh = true;
}

// Creates one monster and returns its uid, or -1 if it has no row. The caller collects the uids
// and hands them over as a group.
int64_t GameModel::AddMonster(int32_t id, float hpRate, float posX, float posY) {
    const MonsterDef* row = MonsterConfig::Get(id);
    if (!row || !_chapterDef) {
        // Counted in the total, it would never die: the run could not be won by kills.
        BaseLib::Logger::LogError("GameModel.AddMonster() => no monster row " + std::to_string(id) + "; it is left out");
        TotalMonster = std::max(0, TotalMonster - 1);
        return -1;
    }
    BattleManager& bm = BattleManager::Instance();
    const int64_t uid = bm.GenUid();
    Game::FighterDataBase::MonsterMoveData move;
    // A straight path at constant height: only x changes, and posY is used as the z coordinate.
    move.MovePosList = {engine::Vector3(posX, 0, posY), engine::Vector3(kPathEndX, 0, posY)};
    move.MoveType = row->MoveType;
    move.MoveHeight = row->MoveHeight;
    std::shared_ptr<Game::MonsterData> data = Game::MonsterData::Create(uid, id, std::move(move));
    AttrMap attrs;
    attrs.Set(AttributeType::Attack, static_cast<float>(row->Attack));
    attrs.Set(AttributeType::AttackRate, _chapterDef->AttackRate);
    attrs.Set(AttributeType::AttackRange, row->AttackRange);
    // Three factors multiply: a row Hp of 100, a group rate of 1.5 and a chapter rate of 2 give
    // 300.
    attrs.Set(AttributeType::Hp, _chapterDef->HpRate * (static_cast<float>(row->Hp) * hpRate));
    attrs.Set(AttributeType::MoveSpeed, row->MoveSpeed);
    data->InitConfig(row->ModelRes, row->BehaviourRes, 1, attrs, nullptr, row->BossType, row->StrategyType);
    bm.AddMonster(data);
    // Keeps the group's rate alone, without the chapter's factor that went into Hp.
    data->CfgHpRate = hpRate;
    return uid;
}

void GameModel::SummonMonster(float hpRate, float posX) {
    const int32_t count = engine::Random::Range(3, 6);
    std::vector<int64_t> uids;
    for (int32_t i = 0; i < count; ++i)
        if (const int64_t uid = AddMonster(kBasicMonster, hpRate, posX, 0); uid > 0) uids.push_back(uid);
    // Summoned monsters are not in the total counted at set-up; without this their deaths would
    // bring victory while queued monsters are still to come.
    TotalMonster += static_cast<int32_t>(uids.size());
    BattleManager::Instance().AddMonsterGroup(std::move(uids));
}

// Every death with a known row counts towards tasks and victory. Only one that is not a hit death,
// in a run neither paused nor settled, also brings experience and perhaps a key.
void GameModel::OnMonsterDeathAction(int32_t monsterId, engine::Vector3 pos, bool isHitDeath) {
    const MonsterDef* row = MonsterConfig::Get(monsterId);
    if (!row) return;
    CompleteTask(TaskModel::TaskEnum::KillMonster, 1);
    if (IsBoss(*row)) CompleteTask(TaskModel::TaskEnum::KillBoss, 1);
    // Must come before CheckVictory at the end, or the last kill would not be seen.
    ++KillMonster;
    SoundManager::Instance().PlaySound("battle/enemy_death", false, false);
    if (!isHitDeath && !IsPause() && !_isSettle) {
        // The wall's bonus is a share on top: an Exp of 10 with a rate of 0.5 gives 15.
        const float exp = row->Exp * (1 + _wallAttributes.Get(AttributeType::AddExpRate));
        const UserModel* user = UserModel::Existing();
        // The user model is optional, so the null test comes first and the random roll is made
        // only for a started user with an open royal pass.
        if (user && user->IsInitialized() && user->HasOpenRoyalPass() && engine::Random::Range(0.0f, 1.0f) < kKeyChance) {
            DispatchEvent(GameEvent::FlyKeyCollect, pos);
            GameScreens::KeyFlight(pos);
        }
        DispatchEvent(GameEvent::ShowExp, std::pair<engine::Vector3, float>(pos, exp));
        GameScreens::ExpOrb(pos, exp);
        if (_doubleExpBooster) engine::Fire(RunScope(), SecondOrb(pos, exp));
    }
    // Outside the block above, so a hit death can finish the run as well.
    CheckVictory();
}

// Repeats the orb with the same experience a moment later, as a second full reward and not a split
// of the first.
engine::Task<> GameModel::SecondOrb(engine::Vector3 pos, float exp) {
    co_await engine::DelayUnscaled(engine::Random::Range(0.1f, 0.2f));
    // A pause (a dialog) holds the orb back until the run goes on; a settled run raises none.
    if (IsPause()) co_await engine::WaitUntil([this] { return !IsPause() || _isSettle; });
    // The wait above also ends when the run settles, so this test has to follow it.
    if (_isSettle) co_return;
    const float angle = engine::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    // A point on the unit circle in the ground plane, so the second orb lands exactly one unit
    // from the first.
    const engine::Vector3 offset(std::cos(angle), 0, std::sin(angle));
    DispatchEvent(GameEvent::ShowExp, std::pair<engine::Vector3, float>(pos + offset, exp));
    GameScreens::ExpOrb(pos + offset, exp);
}

void GameModel::CheckVictory() {
    // Called after each counted death; GameVictory ignores it once the run has settled or while it
    // is paused. At least, not equal, so a total lowered by AddMonster is still reached.
    if (KillMonster >= TotalMonster) GameVictory(false);
}

void GameModel::ResumeMonsterRefresh() {
    // With an empty queue this asks for victory without comparing kills.
    if (RefreshList.empty()) GameVictory(false);
    if (IsChasing() && _pauseMonsterRefresh) {
        _pauseMonsterRefresh = false;
        BattleManager::Instance().ResetMapEscape();
    }
}

void GameModel::PauseMonsterRefresh() {
    // Outside chasing chapters the flag stays unset, so the ordinary queue cannot be stopped this
    // way.
    if (IsChasing()) _pauseMonsterRefresh = true;
}

bool GameModel::HasPauseMonsterRefresh() const { return IsChasing() && _pauseMonsterRefresh; }

void GameModel::MonsterGuideUpdate() {
    // Runs every step, so the cheap tests come before the battle manager is asked.
    if (_hasGuide || !_chapterDef || _chapterDef->ID != kBoosterChapter) return;
    if (!BattleManager::Instance().CheckClickBoosterGuide()) return;
    // Set before the guide model is looked up, so the check is made once even if that model has
    // not started.
    _hasGuide = true;
    if (GuideModel* guide = GuideModel::Existing(); guide && guide->IsInitialized()) guide->CheckGuide(GuideId::ClickBooster);
}

}  // namespace Hotfix
