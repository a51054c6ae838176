// The model of one battle run: one attempt at the selected chapter, from the moment the battle
// scene is up until the game stage is left. It owns the run's state (the chapter row, the hero
// column, the monster groups still to come, kills, experience and battle level, boosters, pause and
// settle flags), drives the battle manager, is the battle's host (Game::IBattleHost) and raises the
// GameEvent and DamageEvent events that the battle screens observe.
//
// The topics live in their own files: set-up, preparation, pause, speed and disposal here
// (GameModel.cpp); the waves and the tick (GameModel_Monster.cpp); the hero column
// (GameModel_Hero.cpp); experience, boosters and the start wheel (GameModel_Booster.cpp); victory,
// failure and settlement (GameModel_Settle.cpp).
//
// Life cycle: Instance() makes a fresh model (constructor only) when there is none, e.g. when the
// start-preparation dialog adds a booster; the game stage runs Init (DoInit) once the battle scene
// is up, then GamePrepare, Update on every physics step, and Dispose when it is left. The next
// battle gets a new instance.
//
// What callers rely on:
// - Battle time only advances while the run ticks: Update does nothing while the run is paused, and
//   every wait on battle time stands still then.
// - One cancellation scope per run (RunScope): every routine the run starts (set-up loads, the
//   banner, the revive delay, the second orb, the victory effect, waits on battle time) ends when the
//   run is disposed, so nothing of an old run reaches a new one.
// - The run ends once: the first of victory and failure settles it; later end calls do nothing.
// - Dispose sets the engine's time scale back to 1 and disposes the battle and the rogue model,
//   also for a run that never started.
// Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Game/Common/OrderedMap.h"
#include "Game/Data/AttributeMap.h"
#include "Game/Manager/IBattleHost.h"
#include "Hotfix/Config/Def/MonsterRefreshDef.h"
#include "Hotfix/Data/Common/RandomWeight.h"
#include "Hotfix/Data/Game/Event/DamageEvent.h"
#include "Hotfix/Data/Item/ItemData.h"
#include "Hotfix/Data/Task/Model/TaskModel.h"
#include "HotfixFramework/Model/ModelBase.h"
#include "engine/Core/Object.h"
#include "engine/Math/Math.h"
#include "engine/Routines/Task.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Hotfix {

struct ChapterDef;
struct MonsterDef;
struct RougeSkillDef;

class GameModel : public ModelBase<GameModel>, public Game::IBattleHost {
public:
    using AttrMap = Game::AttributeMap;
    using RefreshClass = MonsterRefreshDef::RefreshClass;

    static constexpr float RapidFireTotalTime = 4.0f;
    static constexpr float FrozenTotalTime = 3.0f;
    static constexpr float GridGap = 1.344f;
    static constexpr float MonsterInterval = 2.0f;
    static constexpr float Width = 5.5f;
    static constexpr float AdUnitInterval = 5.0f;
    static constexpr int32_t kBasicMonster = 1001;
    static constexpr float kSpawnX = 6.5f;
    static constexpr float kPathEndX = -6.0f;
    static constexpr float kKeyChance = 0.05f;
    static constexpr float kMoveTime = 0.15f;
    static constexpr int32_t kBoosterChapter = 5;   // the chapter of the booster guide
    static constexpr int32_t kAdUnitChapter = 4;    // the chapter whose advertisement unit is fixed
    static constexpr int32_t kAdUnitRogue = 3023;
    static constexpr int32_t kAttackDoorItem = 21;
    static constexpr int32_t kDoubleExpItem = 22;

    // The set-up run, or nullptr when there is none (never makes one).
    static GameModel* Running() {
        GameModel* run = Existing();
        return run && run->IsInitialized() ? run : nullptr;
    }

    // ---- set-up, preparation and control (GameModel.cpp)
    // Starts the preparation: the start boosters, then the start wheel or the first-battle guide.
    void GamePrepare();
    // Starts the fight (the battle window, after the start wheel or without it).
    void GameStart();
    void ShowFirstGuide(bool isShow);
    // The plain pause: one flag, set and cleared by whoever pauses the run for a moment (the run
    // itself, the guides, an advertisement).
    void Pause();
    void Resume();
    // Holds: a screen that keeps the battle still for as long as it is up (the rogue choice, the
    // pause and the revive dialogs) holds it under its own identity and releases it when it goes.
    // The run is paused while any hold is taken or the plain pause is set: a release never resumes
    // a run that someone else paused, and a plain Resume never runs a battle under a held dialog.
    // Taking a hold twice or releasing one that is not taken changes nothing.
    void Hold(const void* owner);
    void Release(const void* owner);
    bool IsHeldBy(const void* owner) const;
    size_t HoldCount() const { return _holds.size(); }
    bool IsPause() const { return _isPause || !_holds.empty(); }
    bool StartGame() const { return _startGame; }
    bool IsSettle() const { return _isSettle; }
    void ChangeTimeScale();
    void ApplyTimeScale();
    float GetTimeScale() const { return _timeScale; }
    void ModifyTimeScale(float timeScale) { _timeScale = timeScale; }
    void AddAdsTimes() { ++_adsTimes; }
    int32_t GetAdsTimes() const { return _adsTimes; }
    // The guide anchors of a guide step (the step rectangle's name), projected into the rectangle;
    // nullopt when the step has no anchors (or the guide model did not load).
    std::optional<Game::OrderedMap<std::string, engine::Vector3>> GetGuideNodePosInfo(const engine::Transform* step) const;
    const ChapterDef* GetChapterDef() const { return _chapterDef; }

    // ---- waves and the tick (GameModel_Monster.cpp)
    // One physics step of the run; nothing while paused.
    void Update(float dt);
    int64_t AddMonster(int32_t id, float hpRate, float posX, float posY);
    void SummonMonster(float hpRate, float posX);
    void OnMonsterDeathAction(int32_t monsterId, engine::Vector3 pos, bool isHitDeath);
    void CheckVictory();
    void ResumeMonsterRefresh();
    void PauseMonsterRefresh();
    bool HasPauseMonsterRefresh() const;
    bool HasFrozenMonster() const override { return _frozenTime >= 0; }
    static bool IsBoss(const MonsterDef& def);
    void CollectKey() { ++KeyCollectNum; }
    const std::deque<RefreshClass>& GetRefreshList() const { return RefreshList; }
    int32_t TotalMonster = 0;
    int32_t KillMonster = 0;
    float MonsterDt = 0;
    int32_t KeyCollectNum = 0;

    // ---- the hero column (GameModel_Hero.cpp)
    // Adds a hero to the bottom of the column once its unit is ready; nothing once the run is
    // settled (a hero still on its way at settlement is given back to the battle).
    void AddHero(int32_t cfgId, int32_t heroSkin, bool isRogue, bool isInvincible);
    float GetHeroGroupAttribute(int32_t id, Game::AttributeType type) const;
    void InitHeroGroupAttribute(int32_t id, AttrMap& attrs) const;
    static void MergeAttributes(AttrMap& dst, const AttrMap& src);
    void UpdateHeroPos();
    void UpdateRolePos();
    // A dragged hero at screen position `sPos` takes the slot under it (swapping with its holder).
    void SetHeroDrag(int64_t uid, engine::Vector3 sPos);
    void OnHeroChange(int64_t uid);
    void GameRevive();
    // The revive dialog's acceptance.
    void Revive();
    int64_t GetTopHeroUid() const override { return _heroUidList.empty() ? -1 : _heroUidList.front(); }
    int32_t GetHeroNum() const { return static_cast<int32_t>(_heroUidList.size()); }
    const std::vector<int64_t>& GetHeroUidList() const { return _heroUidList; }
    // The config ids of the live heroes of the column (each once, column order; then the role's
    // weapon skill when the role hero fights) and the number of live heroes.
    std::pair<std::vector<int32_t>, int32_t> GetAddHeroList() const;
    void AddRole();
    int64_t GetRoleUid() const { return _role; }
    void UpdateAdUnit(float deltaTime);
    void AddAdUnit();
    const RougeSkillDef* AdUnit = nullptr;

    // ---- experience, boosters, the start wheel (GameModel_Booster.cpp)
    int32_t GetLevel() const { return _level; }
    float GetTotalExp() const { return _totalExp; }
    void AddLevelExp(float exp);
    void CheckUpdateLevel();
    float GetExpPercent() const;
    void AddWallAttribute(Game::AttributeType type, float value);
    const AttrMap& GetWallAttributes() const { return _wallAttributes; }
    void RapidFire();
    void HeroRecover();
    void FrozenMonster();
    void ShowAddUnitsEffect();
    void ShowAttackDoubleEffect() override;
    void ShowCornFrenzyEffect();
    void BoosterUpdate(float dt);
    float GetRapidFirePercent() const { return _rapidFireTime * 0.25f; }
    float GetFrozenPercent() const { return _frozenTime / FrozenTotalTime; }
    void AddBoosterItem(int32_t id);
    void RemoveBoosterItem(int32_t id);
    const std::vector<int32_t>& GetBoosterItems() const { return _boosterItems; }
    void InitTurn(int32_t turnId);
    void ApplyTurnAttribute();
    void AddExtraUnit(int32_t addUnit, int32_t addUnitSkin, bool isRogue, bool isInvincible);
    void SelectUnitRogue(int32_t skillId);
    Game::AttributeType TurnAttributeType = Game::AttributeType::Undefined;
    float TurnAttributeValue = 0;

    // ---- victory, failure and settlement (GameModel_Settle.cpp)
    void GameVictory(bool force);
    void GameFail(bool force, bool ignoreBest);
    void GameSettle(bool victory, bool ignoreBest);
    float GetRewardsRatio() const;
    // What the victory (or fail) dialog grants: each chapter reward x the reward ratio, floored
    // (halved for a failure), the start wheel's settlement gold added to the gold; zeros dropped.
    std::vector<ItemData> GetSettleRewards(bool victory) const;

    // ---- IBattleHost (the battle's questions while it steps)
    bool IsRunPaused() const override { return IsPause(); }
    int64_t PlaySound(const std::string& name, bool isLoop, bool isMusic) override;
    int32_t GetMonsterMoveType(int32_t cfgId) const override;
    std::span<const float> TowerQualityAdd() const override;
    std::string NormalizeInteger(int64_t number) const override;
    uint32_t BattleSeed() const override;

protected:
    void DoInit() override;
    void OnDispose() override;

private:
    friend ModelBase<GameModel>;
    GameModel();

    void InstallBattleActions();
    void OnNotifyDamage(Game::DamageReport* report, engine::Vector3 pos);
    engine::Task<> InitGuideNode();
    engine::Task<> InitMap();
    engine::Task<> PrepareRoutine();
    engine::Task<> StartRoutine();
    void InitMonsterRefreshQueue();
    void GenMonsterUpdate(float dt);
    void MonsterGuideUpdate();
    bool IsChasing() const;
    engine::Task<> SecondOrb(engine::Vector3 pos, float exp);
    engine::Task<> AddHeroRoutine(int32_t cfgId, int32_t heroSkin, bool isRogue, bool isInvincible);
    engine::Task<> AddRoleRoutine();
    engine::Task<> ReviveDialogLater();
    engine::Task<> ReviveRoutine();
    engine::Task<> FrozenRoutine();
    engine::Task<> ExtraUnitRoutine(int32_t addUnit, int32_t addUnitSkin, bool isRogue, bool isInvincible, int32_t count);
    engine::Task<> VictoryRoutine();
    void UseUpTurnAttribute();
    // 0 none, 1 only the attack door, 2 only double experience, 3 both.
    int32_t ChosenItem() const;
    bool HasBooster(int32_t id) const;
    // Task progress, when the log-in has started the task model (else nothing is counted).
    static void CompleteTask(TaskModel::TaskEnum kind, int32_t num);
    // The experience at which `level` is reached; nullopt past the table.
    std::optional<float> LevelThreshold(int32_t level) const;

    bool _isPause = true;
    std::vector<const void*> _holds;  // the screens holding the run, in the order they took it
    bool _startGame = false;
    bool _firstGuideShow = false;
    bool _isSettle = false;
    std::vector<std::pair<int32_t, int32_t>> _reviveList;  // (hero config id, skin) of the rogue heroes
    int32_t _adsTimes = 0;
    float _timeScale = 1;
    DamageEvent _damageEvent;
    AttrMap _cardsFormatAttrs;
    Game::OrderedMap<int32_t, AttrMap> _heroLevelAttrs;
    float _rapidFireTime = 0;
    float _frozenTime = 0;
    std::vector<int32_t> _boosterItems;
    bool _pauseMonsterRefresh = false;
    Game::OrderedMap<std::string, Game::OrderedMap<std::string, engine::Ref<engine::Transform>>> _guideNodes;
    engine::Ref<engine::GameObject> _guideObject;
    std::vector<int64_t> _heroUidList;  // index 0 is the top hero
    bool _hasRevive = false;
    engine::Vector3 _zeroPos;
    float _gridY = 0;
    std::unique_ptr<RandomWeight<const RougeSkillDef*>> _adUnitRandom;
    bool _hasAddAdUnit = false;
    int32_t _adUintIdx = 0;
    float _adUnitTime = AdUnitInterval;
    const Hotfix::ChapterDef* _chapterDef = nullptr;
    float _totalExp = 0;
    float _usedExp = 0;
    int32_t _level = 0;
    std::map<int32_t, float> _expLevelDict;
    bool _doubleExpBooster = false;
    AttrMap _wallAttributes;
    std::deque<RefreshClass> RefreshList;
    int32_t _groupPauseNum = 0;
    int32_t _addGroupNum = 0;
    bool _hasGuide = false;
    int64_t _role = 0;  // the role hero's battle uid; 0 without one
    int32_t _turnId = 0;
    std::vector<float> m_noQualityAdd;
};

}  // namespace Hotfix
