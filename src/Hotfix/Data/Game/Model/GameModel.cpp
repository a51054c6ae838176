/*
 * Sets up one battle run, starts it, pauses it and tears it down. Set-up registers the run as the
 * battle manager's host, installs the battle callbacks, builds the experience thresholds and fires
 * the guide and map loads as routines in the run's scope. The run begins paused; either the start
 * routine or the first-battle guide in the preparation routine clears that flag. The battle
 * manager stands still while the plain pause flag is set or a screen holds the run, so both
 * resuming paths check the other condition first. Disposal resets the engine's time scale and
 * gives back the guide, the battle and the rogue model.
 */
#include "Hotfix/Data/Game/Model/GameModel.h"

#include <algorithm>
#include <climits>
#include <string>

#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/SDK/DeviceUtil.h"
#include "BaseLib/Utils/Logger.h"
#include "Game/Common/GameResPathUtils.h"
#include "Game/Data/DamageReport.h"
#include "Game/Manager/BattleManager.h"
#include "Hotfix/Config/BattleLevelConfig.h"
#include "Hotfix/Config/Def/ChapterDef.h"
#include "Hotfix/Config/Global.h"
#include "Hotfix/Config/MonsterConfig.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Card/Model/CardModel.h"
#include "Hotfix/Data/Game/Event/GameEvent.h"
#include "Hotfix/Data/Game/Model/GameScreens.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Data/Rogue/Model/RogueModel.h"
#include "Hotfix/Data/Task/Model/TaskModel.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/LocalData/Data/Levels.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/Utils/UIUtils.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Random.h"
#include "engine/Rendering/Camera.h"
#include "engine/Routines/Routines.h"
#include "engine/Core/RectTransform.h"
#include "engine/UI/RectTransformUtility.h"

namespace Hotfix {

using Game::BattleManager;

GameModel::GameModel() : _damageEvent(DamageEvent::NotifyDamage, nullptr, engine::Vector3()) {}

// ---- set-up

void GameModel::DoInit() {
    // The run stays paused through set-up and preparation; StartRoutine or the first-guide branch
    // of PrepareRoutine clears the flag.
    _isPause = true;
    _adsTimes = 0;  // the advertisement model counts outside battles as well: the run starts over
    BattleManager& bm = BattleManager::Instance();
    bm.SetHost(this);
    bm.Init();
    InstallBattleActions();

    _chapterDef = MapModel::Instance().GetMapChapterDef();
    _totalExp = 0;
    _level = 1;
    // Maps a level to the total experience at which it is reached, which is the sum of the Exp of
    // the rows before it. Rows 1, 2, 3 with Exp 10, 20, 30 give thresholds 0, 10, 30, so the rows
    // must come in ascending level order. The last row's own Exp enters no threshold.
    _expLevelDict.clear();
    float sum = 0;
    for (const BattleLevelDef& row : BattleLevelConfig::GetDefDic()) {
        _expLevelDict.emplace(row.ID, sum);
        sum += row.Exp;
    }
    _totalExp = 0;
    _usedExp = 0;
    _wallAttributes.Clear();
    _reviveList.clear();

    // A missing chapter row does not stop set-up: the attempt is neither counted nor reported and
    // no map is loaded, but the steps below still run.
    if (!_chapterDef) {
        BaseLib::Logger::LogError("GameModel.DoInit() => the selected chapter has no row in the chapter table; the run stands still");
    } else {
        Levels& levels = MapModel::Instance().GetLevelInfo(_chapterDef->ID);
        // Counted through the reference before the report is built, so a first attempt reports
        // challenge_num 1 and first_challenge 1, and a second one reports 2 and 2.
        ++levels.times;
        const UserData* user = LocalDataManager::Instance().UserData;
        Report::Build("main_level_start")
            .AddProperties("level_id", _chapterDef->ID)
            .AddProperties("first_challenge", levels.times == 1 ? 1 : 2)
            .AddProperties("challenge_num", levels.times)
            .AddProperties("victory_times", user ? user->comboTimes : 0)
            .AddProperties("chosen_item", ChosenItem())
            .Track();
    }

    _cardsFormatAttrs = CardModel::Instance().GetFormatAttrs();
    _heroLevelAttrs = HeroModel::Instance().GetLevelAttrs();
    // Undefined means no wheel bonus is pending, so a bonus has to be set by InitTurn after this
    // point.
    TurnAttributeType = Game::AttributeType::Undefined;
    TurnAttributeValue = 0;

    // Loaded on later frames, in whatever order their resources arrive.
    engine::Fire(RunScope(), InitGuideNode());
    AddRole();
    if (_chapterDef) engine::Fire(RunScope(), InitMap());
    InitMonsterRefreshQueue();
    RogueModel::Instance().Init();
    bm.EnableBehaviour();
}

void GameModel::InstallBattleActions() {
    BattleManager& bm = BattleManager::Instance();
    // The callbacks that capture this use a raw pointer, so they are valid only as long as this
    // run exists.
    bm.AddDamageNotifyAction([this](Game::DamageReport* report, engine::Vector3 pos) { OnNotifyDamage(report, pos); });
    bm.AddHeroDeathAction([this](int64_t uid) { OnHeroChange(uid); });
    bm.AddMonsterDeadAction([this](int32_t cfgId, engine::Vector3 pos, bool isHitDeath) {
        OnMonsterDeathAction(cfgId, pos, isHitDeath);
    });
    // Once no monster is left alive, a paused monster refresh goes on.
    bm.AddAllMonsterDeathAction([this] { ResumeMonsterRefresh(); });
    bm.AddSummonMonsterAction([this](float hpRate, float posX) { SummonMonster(hpRate, posX); });
    bm.AddPlaySoundAction([](const std::string& name, bool isLoop, bool isMusic) {
        return SoundManager::Instance().PlaySound(name, isLoop, isMusic);
    });
    bm.AddStopSoundAction([](int64_t playerId, bool isMusic) { SoundManager::Instance().StopSound(playerId, isMusic); });
}

// On every hit of the battle step: allocates nothing (the event is the run's one object).
void GameModel::OnNotifyDamage(Game::DamageReport* report, engine::Vector3 pos) {
    // The same event object is refilled for each hit, so a listener that needs the values later
    // must copy them during the dispatch. When there is a listener, this method does not collect
    // the report itself.
    _damageEvent.SetData(report, pos);
    if (!HasEventListener(_damageEvent.Type())) {
        // Nobody shows the number: the report goes back to its pool at once.
        Game::DamageReport::CollectReport(report);
        return;
    }
    DispatchEvent(_damageEvent);
}

engine::Task<> GameModel::InitGuideNode() {
    const std::string path = Game::GameResPathUtils::GetModelPath("guide");
    engine::GameObject* guide = co_await BaseLib::ResourceManager::ConstructObjAsync(path);
    // Asked for after the load, so it is the unit root of the moment at which the guide can be
    // attached.
    engine::Transform* root = BattleManager::Instance().UnitRoot();
    if (!guide || !root) {
        BaseLib::Logger::LogError("GameModel.InitGuideNode() => the guide model " + path +
                                  " did not load; the battle guide has no anchors");
        // Reached with a loaded guide when the unit root is missing. It is not yet stored in
        // _guideObject, so OnDispose would not find it and it has to be given back here.
        if (guide) BaseLib::ResourceManager::CollectObj(guide, true);
        co_return;
    }
    // Stored before the names are read, so OnDispose gives the guide back even if a repeated name
    // ends the routine early.
    _guideObject = guide;
    engine::Transform* t = guide->transform();
    t->SetParent(root, false);
    t->SetLocalScale(engine::Vector3(1, 1, 1));
    t->SetLocalPosition(engine::Vector3());
    t->SetLocalRotation(engine::Quaternion::Identity());
    // Two levels are indexed by name: the guide's children are the steps, and the children of a
    // step are its anchors.
    _guideNodes.Clear();
    for (int i = 0; i < t->ChildCount(); ++i) {
        engine::Transform* step = t->GetChild(i);
        Game::OrderedMap<std::string, engine::Ref<engine::Transform>> anchors;
        for (int j = 0; j < step->ChildCount(); ++j) {
            engine::Transform* anchor = step->GetChild(j);
            // A repeated anchor name ends the indexing. Steps added before it stay usable, while
            // this step and those after it are absent, and GetGuideNodePosInfo returns nullopt for
            // them.
            if (!anchors.TryAdd(anchor->gameObject()->Name(), anchor)) {
                BaseLib::Logger::LogError("GameModel.InitGuideNode() => the guide anchor name " + anchor->gameObject()->Name() +
                                          " repeats under " + step->gameObject()->Name());
                co_return;
            }
        }
        // The anchors are moved in only after the whole step has been read, so a half-read step
        // never appears in the map.
        if (!_guideNodes.TryAdd(step->gameObject()->Name(), std::move(anchors))) {
            BaseLib::Logger::LogError("GameModel.InitGuideNode() => the guide step name " + step->gameObject()->Name() + " repeats");
            co_return;
        }
    }
}

// Looks the anchors up by the step's object name, then takes each one from world to screen to the
// step's local space. The positions are computed at the time of the call, so they go stale when
// the camera or the rectangle moves.
std::optional<Game::OrderedMap<std::string, engine::Vector3>> GameModel::GetGuideNodePosInfo(const engine::Transform* step) const {
    if (!step || !step->gameObject()) return std::nullopt;
    const auto* anchors = _guideNodes.Find(step->gameObject()->Name());
    if (!anchors) return std::nullopt;
    BattleManager& bm = BattleManager::Instance();
    const engine::Camera* mainCamera = bm.MainCamera();
    const auto* rect = dynamic_cast<const engine::RectTransform*>(step);
    Game::OrderedMap<std::string, engine::Vector3> out;
    for (const auto& [name, anchor] : *anchors) {
        // An anchor whose object is gone counts as the world origin, which keeps its name in the
        // result.
        engine::Vector3 world = anchor.Get() ? anchor.Get()->Position() : engine::Vector3();
        engine::Vector3 screen = mainCamera ? mainCamera->WorldToScreenPoint(world) : world;
        // Starts as the screen point, which is what the caller gets when the step is not a
        // RectTransform.
        engine::Vector2 local(screen.x, screen.y);
        if (rect) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, engine::Vector2(screen.x, screen.y), bm.UICamera(), local);
        out.TryAdd(name, engine::Vector3(local.x, local.y, 0));
    }
    return out;
}

engine::Task<> GameModel::InitMap() {
    const std::string path = Game::GameResPathUtils::GetMapResourcePath(_chapterDef->MapRes);
    // Copied before the wait, so the chapter row is not read again after the load.
    const int32_t type = _chapterDef->Type;
    engine::GameObject* map = co_await BaseLib::ResourceManager::ConstructObjAsync(path);
    if (!map) {
        BaseLib::Logger::LogError("GameModel.InitMap() => the map " + path + " did not load; the battle runs without it");
        co_return;
    }
    BattleManager::Instance().SetMapNode(map->transform(), type);
}

// ---- preparation and start

void GameModel::GamePrepare() { engine::Fire(RunScope(), PrepareRoutine()); }

engine::Task<> GameModel::PrepareRoutine() {
    BattleManager& bm = BattleManager::Instance();
    ItemModel& items = ItemModel::Instance();
    // The preparation dialog only offers boosters in stock, so the results are not looked at.
    if (HasBooster(kAttackDoorItem)) {
        // The door goes to the battle right here, whereas double experience only sets a flag on
        // the run.
        bm.AddAttackDoor();
        (void)items.UseItem(ItemModel::ItemPlacement::StartBooster, kAttackDoorItem, 1, true);
    }
    if (HasBooster(kDoubleExpItem)) {
        (void)items.UseItem(ItemModel::ItemPlacement::StartBooster, kDoubleExpItem, 1, true);
        _doubleExpBooster = true;
    }
    CompleteTask(TaskModel::TaskEnum::StartBattle, 1);
    const GuideModel* guide = GuideModel::Existing();
    // The first battle's guide while it runs: the guide model keeps naming it after it has ended.
    const bool firstGuide = guide && guide->IsInitialized() && guide->GetCurrentGuide() == GuideId::EnterBattleScene &&
                            !guide->IsFinished(guide->ConvertGuideDefId(GuideId::EnterBattleScene));
    // In the usual case the routine ends here with the run still paused; the fight begins with a
    // later GameStart. The combo view and the wheel both learn whether the player has a winning
    // streak, and a missing user record counts as none.
    if (!firstGuide) {
        const UserData* user = LocalDataManager::Instance().UserData;
        const bool show = user && user->comboTimes > 0;
        DispatchEvent(GameEvent::ShowComboRandomView, show);
        GameScreens::StartWheel(show);
        co_return;
    }
    // The very first battle: the guide runs the fight for a moment, then holds it until it is closed.
    _isPause = false;
    // The pause flag is already cleared at this point, which the wait below needs: it runs on
    // battle time, and that stands still while the run is paused.
    _startGame = true;
    ShowFirstGuide(true);
    BaseLib::DeviceUtil::ReportScene(BaseLib::DeviceUtil::GetFeedGame());
    GameScreens::FirstGuide();
    co_await bm.Delay(3.5f);
    // The guide may have been closed during the 3.5 seconds. ShowFirstGuide(false) has then
    // cleared the flag, and pausing now would stop the battle with no guide left to resume it.
    if (_firstGuideShow) Pause();
}

void GameModel::GameStart() { engine::Fire(RunScope(), StartRoutine()); }

engine::Task<> GameModel::StartRoutine() {
    // Must come before the wait below, which is on battle time and would not end in a paused run.
    _isPause = false;
    _startGame = true;
    co_await BattleManager::Instance().Delay(0.1f);
    // Difficulty 0, or no chapter row, goes straight to the first rogue choice. Other difficulties
    // first show the feature banner for 1.5 seconds over a paused battle.
    if (!_chapterDef || _chapterDef->Difficulty == 0) {
        RogueModel::Instance().PushRogue(true);
        co_return;
    }
    DispatchEvent(GameEvent::ShowGameFeature, true);
    Pause();
    co_await engine::DelayMs(1500);  // engine time: battle time stands still while paused
    DispatchEvent(GameEvent::ShowGameFeature, false);
    // Undoes the pause taken for the banner before the choice opens. A screen that took a hold
    // meanwhile still keeps the battle still.
    Resume();
    RogueModel::Instance().PushRogue(true);
}

void GameModel::ShowFirstGuide(bool isShow) {
    _firstGuideShow = isShow;
    DispatchEvent(GameEvent::ShowFirstGuide, isShow);
}

// ---- pause and speed

void GameModel::Pause() {
    _isPause = true;
    BattleManager::Instance().Pasue();
}

void GameModel::Resume() {
    _isPause = false;
    // The flag is cleared even under a hold, so the last Release can then start the battle again.
    if (_holds.empty()) BattleManager::Instance().Resume();
}

void GameModel::Hold(const void* owner) {
    // An owner is listed at most once, so a single Release is enough however often it called Hold.
    if (!owner || IsHeldBy(owner)) return;
    _holds.push_back(owner);
    BattleManager::Instance().Pasue();
}

void GameModel::Release(const void* owner) {
    auto it = std::find(_holds.begin(), _holds.end(), owner);
    if (it == _holds.end()) return;
    // Erased before IsPause is asked, because that counts the holds. With A and B holding,
    // releasing A leaves the battle still; releasing B resumes it, unless the plain pause is set.
    _holds.erase(it);
    if (!IsPause()) BattleManager::Instance().Resume();
}

bool GameModel::IsHeldBy(const void* owner) const {
    return owner && std::find(_holds.begin(), _holds.end(), owner) != _holds.end();
}

void GameModel::ChangeTimeScale() {
    // Switches between 1 and 2. Any other value, such as 1.5 set through ModifyTimeScale, goes
    // back to 1.
    _timeScale = _timeScale == 1.0f ? 2.0f : 1.0f;
    // Listeners already read the new value from GetTimeScale, but the engine still runs at the old
    // scale until the next line.
    DispatchEvent(GameEvent::ChangeTimeScale);
    engine::Time::SetTimeScale(_timeScale);
}

// Hands the stored scale to the engine; ModifyTimeScale changes only the stored value.
void GameModel::ApplyTimeScale() { engine::Time::SetTimeScale(_timeScale); }

// ---- disposal

void GameModel::OnDispose() {
    // The time scale belongs to the whole engine and would otherwise stay at 2 after the run.
    engine::Time::SetTimeScale(1);
    // Given back before the battle is disposed, because the guide hangs under the battle's unit
    // root.
    if (engine::GameObject* guide = _guideObject.Get()) BaseLib::ResourceManager::CollectObj(guide, true);
    _guideObject = nullptr;
    _guideNodes.Clear();
    BattleManager& bm = BattleManager::Instance();
    bm.Dispose();
    // If another host has been set in the meantime, it stays registered.
    if (bm.HostIs(this)) bm.SetHost(nullptr);
    // Existing() is used so that disposal does not create a rogue model merely to dispose it.
    if (RogueModel* rogue = RogueModel::Existing()) rogue->Dispose();
    // Boosters are dropped here and not in DoInit, because the preparation dialog may add them
    // before the run is set up.
    _boosterItems.clear();
}

// ---- the battle's questions

int64_t GameModel::PlaySound(const std::string& name, bool isLoop, bool isMusic) {
    return SoundManager::Instance().PlaySound(name, isLoop, isMusic);
}

int32_t GameModel::GetMonsterMoveType(int32_t cfgId) const {
    const MonsterDef* row = MonsterConfig::Get(cfgId);
    // -1 tells the battle that the monster has no row in the table.
    return row ? row->MoveType : -1;
}

std::span<const float> GameModel::TowerQualityAdd() const {
    const GlobalDef* global = Global::Def();
    // The span does not own its data. The fallback is therefore a member of the run, since a local
    // vector would be gone once the method returns.
    if (!global || !global->TowerQualityAdd) return m_noQualityAdd;
    return *global->TowerQualityAdd;
}

std::string GameModel::NormalizeInteger(int64_t number) const { return UIUtils::NormalizeInteger(number); }

// Every battle draws its own numbers, from the client's one generator (seedable, so a test or a
// replay repeats them).
uint32_t GameModel::BattleSeed() const { return static_cast<uint32_t>(engine::Random::Range(0, INT32_MAX)); }

// ---- helpers

bool GameModel::HasBooster(int32_t id) const {
    return std::find(_boosterItems.begin(), _boosterItems.end(), id) != _boosterItems.end();
}

void GameModel::CompleteTask(TaskModel::TaskEnum kind, int32_t num) {
    TaskModel* task = TaskModel::Existing();
    // Existing() and the check keep a battle from creating or using a task model that has not been
    // set up; the progress is then simply not counted.
    if (task && task->IsInitialized()) task->CompleteTask(kind, num);
}

int32_t GameModel::ChosenItem() const {
    return (HasBooster(kAttackDoorItem) ? 1 : 0) + (HasBooster(kDoubleExpItem) ? 2 : 0);
}

}  // namespace Hotfix
