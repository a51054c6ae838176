// The driver of one battle at a time: a process-wide single instance reused for every battle. The
// battle host (the battle-run model, or the scenario harness) calls Init when a level starts,
// installs the listener slots, adds heroes and queues monsters, calls EnableBehaviour, then Update
// once per physics step while its run is not paused, Pasue / Resume around dialogs and Dispose when
// the level is left. The manager owns the scene nodes of the battle, the battle clock, the live
// lists (monsters, heroes, bullets, effects), the registries (groups, colliders, bonuses, damage
// statistics), the doors and the listener slots through which it reports upwards.
//
// One battle step (Update), in this order: the clock advances; at most one queued monster is
// started; monsters, heroes (with the rapid-fire factor) and bullets are stepped from the last list
// element to the first; the battle effects count their life; the behaviour trees are ticked once;
// the doors and the map move. The walks re-read the list at every element, so a unit may remove
// itself during its own step. The step is the hot path: it allocates nothing in steady state.
//
// Time: the battle clock advances only in Update; Delay waits on it, so battle-time waits stand
// still while the host does not call Update.
//
// Lifetime: every routine a battle object starts runs in the battle's routine scope (Scope()) and
// ends at Dispose; a unit's set-up, a hero's arrival, effect routines and Delay waits all do. The
// battle owns its units, records, damage reports and actions: whatever leaves a list during a step
// is kept (ReleaseLater) and freed only at the start of the next step, at Init, or at a Dispose
// called from outside any frame and step, so raw pointers taken from a list or a query stay valid
// until the next step starts. Routines must not keep raw pointers across a wait: keep a
// std::weak_ptr to hold a unit longer.
//
// Randomness: the battle's one generator (Random()) is seeded from the host at every Init and feeds
// every draw of the battle.
//
// Main thread only. A slot callback may call back into the manager (even Dispose): the slots hold
// the callback they run, the walks survive shrinking lists, and nothing is freed under a caller.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "BaseLib/Module/SingleInstance.h"
#include "BaseLib/Utils/Effect.h"
#include "Game/Common/BattleRandom.h"
#include "Game/Common/ListenerSlot.h"
#include "Game/Common/OrderedMap.h"
#include "Game/Data/AttributeMap.h"
#include "Game/Data/RangeType.h"
#include "Game/Manager/BattleDoor.h"
#include "Game/Manager/HeroContactIndex.h"
#include "Game/Manager/IBattleHost.h"
#include "Game/Manager/MonsterHitIndex.h"
#include "Game/Manager/StepPhaseTimer.h"
#include "engine/BehaviourTree/BehaviourManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Math/Math.h"
#include "engine/Routines/CancellationScope.h"
#include "engine/Routines/Task.h"
#include "engine/Support/SmallObjectPool.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

namespace BaseLib {
class MapDriver;
}

namespace Game {

class BulletBase;
class BulletData;
class DamageReport;
class FighterUnit;
class Hero;
class HeroData;
class Monster;
class MonsterData;
class SkillData;
class UnitBase;
class Wall;
class WallData;

class BattleManager : public BaseLib::SingleInstance<BattleManager> {
    friend class BaseLib::SingleInstance<BattleManager>;

public:
    static constexpr float CameraSize = 12.0f;
    static constexpr float RoadOffset = 2.5f;
    // Out of reach in the distance queries.
    static constexpr float kFarAway = 3.4028235e38f;
    // Beyond this range a query walks every monster (a boss reaches that far); below it the bullet
    // phase's hit index answers.
    static constexpr float kBossRange = 20.0f;

    using GroupList = std::vector<int64_t>;
    using SkillDamageList = std::vector<std::pair<int32_t, int64_t>>;

    ~BattleManager();

    // ---- host, generator, routines, deferred release
    // The host stays installed across battles; nullptr restores the defaults.
    void SetHost(IBattleHost* host) {
        m_host = host;
        m_activeHost = host ? host : &DefaultHost();
    }
    // Asked many times a step (every monster's move): inline, one load.
    IBattleHost& Host() const { return *m_activeHost; }
    bool HostIs(const IBattleHost* host) const { return m_host == host; }
    BattleRandom& Random() { return m_random; }
    // The routine scope of the running battle: cancelled at Dispose.
    engine::CancellationScope& Scope() { return m_scope; }
    // Keeps `object` alive until the next step, Init or top-level Dispose.
    void ReleaseLater(std::shared_ptr<void> object);
    // Frees what ReleaseLater kept; only from outside battle steps and routines.
    void ReleasePending();
    size_t PendingReleaseCount() const { return m_releaseLater.size(); }

    // ---- life cycle
    void Init();
    void InitRoot();
    // Replaces the map below the map node and binds its map driver, if it has one.
    void SetMapNode(engine::Transform* mapTrans, int32_t type);
    void ResetMapEscape();
    void EnableBehaviour() { _enableBehaviour = true; }
    bool IsBehaviourEnabled() const { return _enableBehaviour; }
    void Dispose();

    // ---- stepping and time
    void Update(float deltaTime);
    float GetBattleTime() const { return _battleTime; }
    // The length of the current (or last) battle step: what the behaviour tasks, the walk and the
    // charges advance by, whatever the engine's frame delta is.
    float StepTime() const { return m_stepTime; }
    // Completes once the battle clock has advanced by `time` from the call (at once for time <= 0),
    // checked once per frame.
    engine::Task<> Delay(float time);
    // The per-phase cost of the steps; off unless a benchmark turns it on.
    StepPhaseTimer& PhaseTimer() { return m_phaseTimer; }
    int64_t GenUid() { return ++_uid; }
    int64_t LastUid() const { return _uid; }

    // ---- pause
    void Pasue();
    void Resume();
    void PauseFightUnitAction();
    void ResumeFightUnitAction();
    void AddPauseAction(std::function<void()> action) { _pauseAction.Set(std::move(action)); }
    // Empties the slot, whatever `action` is.
    void RemovePauseAction(const std::function<void()>& action);

    // ---- reporting and forwarding
    // Raises the damage slot when the damage is not 0; the slot's receiver then owns the report and
    // gives it back with DamageReport::CollectReport.
    void NotifyDamage(DamageReport* report, engine::Vector3 pos);
    // The play-sound slot's player id, -1 when the slot is empty.
    int64_t PlaySound(const std::string& name, bool isLoop, bool isMusic);
    void StopSound(int64_t playerId, bool isMusic);
    void SummonMonster(float hpRate, float posX);
    // A summon will follow (a splitting monster began to die): the all-dead signal waits for it
    // until SummonMonster comes.
    void ExpectSummon() { ++m_pendingSummons; }
    int32_t PendingSummonCount() const { return m_pendingSummons; }
    void NotifyWallHpChange(bool isHit) { _wallHpChangeAction.Invoke(isHit); }

    void AddMonsterNumChangeAction(std::function<void()> a) { _monsterNumChangeAction.Set(std::move(a)); }
    void AddMonsterDeadAction(std::function<void(int32_t, engine::Vector3, bool)> a) { _monsterDeadAction.Set(std::move(a)); }
    void AddAllMonsterDeathAction(std::function<void()> a) { _allMonsterDeadAction.Set(std::move(a)); }
    void AddMonsterWaveEndAction(std::function<bool()> a) { _monsterWaveEndAction.Set(std::move(a)); }
    void AddDamageNotifyAction(std::function<void(DamageReport*, engine::Vector3)> a) { _damageNotifyAction.Set(std::move(a)); }
    void AddHeroDeathAction(std::function<void(int64_t)> a) { _heroDeathAction.Set(std::move(a)); }
    void AddSummonMonsterAction(std::function<void(float, float)> a) { _summonMonsterAction.Set(std::move(a)); }
    void AddPlaySoundAction(std::function<int64_t(const std::string&, bool, bool)> a) { _playSoundAction.Set(std::move(a)); }
    void AddStopSoundAction(std::function<void(int64_t, bool)> a) { _stopSoundAction.Set(std::move(a)); }

    // ---- state
    bool IsPause = false;
    float HeroRapidFire = 1;  // speed factor of heroes, written by the host's rapid-fire booster
    int32_t MonsterKillNum = 0;
    engine::Ref<engine::Transform> HpRoot;
    void SetHpRoot(engine::Transform* root) { HpRoot = root; }
    void SetGuideLevel(bool isGuideLevel) { _isGuideLevel = isGuideLevel; }
    bool IsGuideLevel() const { return _isGuideLevel; }
    engine::Transform* UnitRoot() const { return m_unitRoot.Get(); }
    engine::Transform* Root() const { return _root.Get(); }
    engine::Camera* MainCamera() const { return m_mainCamera.Get(); }
    engine::Camera* UICamera() const { return m_uiCamera.Get(); }
    engine::bt::BehaviourManager& BehaviourManager() { return *m_behaviourManager; }

    // ---- monsters
    // Gives the record the next sorting order and queues it; nothing is created here. Refused
    // (logged) are a record whose configuration id the host has no monster row for, and a hopping
    // monster (move type 2) without a positive height, which would slide across the lanes.
    void AddMonster(std::shared_ptr<MonsterData> data);
    int32_t GetMonsterNum() const { return static_cast<int32_t>(_allMonsters.size()); }
    int32_t GetMonsterQueueNum() const { return static_cast<int32_t>(_monsterDataQueue.size() - m_queueHead); }
    // Monsters taken from the queue whose model is still on its way.
    int32_t GetLoadingMonsterNum() const { return static_cast<int32_t>(m_loadingMonsters.size()); }
    // Every uid of the list shares the one list; a uid that has a group already keeps it (logged).
    void AddMonsterGroup(std::vector<int64_t> list);
    void RemoveMonsterGroup(int64_t uid);
    // The shared list of the uid's group; for an ungrouped uid a new list holding only the uid.
    std::shared_ptr<GroupList> GetMonsterGroup(int64_t uid) const;
    // The shared list, or nullptr for an ungrouped uid (allocates nothing).
    const GroupList* FindMonsterGroup(int64_t uid) const;
    void RemoveMonster(int64_t uid, bool notify);
    void RemoveMonsterByDeath(int64_t uid, engine::Vector3 pos) {
        (void)pos;
        RemoveMonster(uid, true);
    }
    void RemoveAllMonster(bool notify);
    void StartMonsterDeath(int64_t uid, int32_t cid, engine::Vector3 pos, bool isHitDeath);
    void AddMonsterDeathBoom(engine::Vector3 pos, int32_t maxHp);
    const std::vector<std::shared_ptr<Monster>>& AllMonsters() const { return _allMonsters; }

    // ---- heroes
    // Completes with true once the hero is listed; false when its model failed, it has no body
    // collider (refused, logged) or the battle ended first.
    engine::Task<bool> AddHero(std::shared_ptr<HeroData> data);
    void RemoveHero(int64_t uid);
    void AddRemoveDamage(int32_t cid, int64_t value);
    void AddHeroRapidFire(float time);
    int32_t GetHeroTotalNum(int32_t cid) const;
    int32_t GetHeroNum() const { return static_cast<int32_t>(_allHeroes.size()); }
    const std::vector<std::shared_ptr<Hero>>& AllHeroes() const { return _allHeroes; }

    // ---- wall
    Wall* AddWall(std::shared_ptr<WallData> data);
    Wall* GetWall() const { return _wall.get(); }

    // ---- clearing (from Dispose)
    void ClearMonster();
    void ClearHero();
    void ClearWall();

    // ---- target queries (pure reads)
    Hero* GetHeroByUid(int64_t uid) const;
    Monster* GetMonsterByUid(int64_t uid) const;
    FighterUnit* GetFightUnitByUid(int64_t uid) const;
    Hero* FindHeroByCollider(const engine::Collider* collider) const;
    Monster* FindMonsterByCollider(const engine::Collider* collider) const;
    float GetFightUnitDistance(FighterUnit* unit, engine::Vector3 pos, RangeType rangeType) const;
    // The monsters in range, last-listed first, into `out` (cleared first); false, with `out` empty,
    // when no monster is live (the "null" answer). Allocates nothing once `out` has room.
    bool FindRangeMonsters(engine::Vector3 pos, float range, RangeType rangeType,
                           std::span<FighterUnit* const> excludes, std::vector<Monster*>& out) const;
    // The same as a new list; nullopt when no monster is live.
    std::optional<std::vector<Monster*>> FindRangeMonsters(engine::Vector3 pos, float range, RangeType rangeType,
                                                           std::span<FighterUnit* const> excludes = {}) const;
    // False when FindRangeMonsters (pos, range), with any range type and excludes, finds nothing at
    // every point from `lo` to `hi` in x and z (a bullet's samples of one step); true when it may find
    // something at one of them (always, outside the bullet phase's index or beyond a boss range).
    bool MonstersMayReach(engine::Vector3 lo, engine::Vector3 hi, float range) const;
    Monster* FindRandomMonster(engine::Vector3 pos, float range, RangeType rangeType,
                               std::span<FighterUnit* const> excludes = {});
    Monster* FindNearestMonster(engine::Vector3 pos, float range, RangeType rangeType,
                                std::span<FighterUnit* const> excludes = {}, bool notNull = false) const;
    std::optional<std::vector<FighterUnit*>> FindMonstersByRect(engine::Quaternion rot, engine::Vector3 pos, float width,
                                                                float height) const;
    std::optional<std::vector<FighterUnit*>> FindColliderMonsters(const engine::Collider* collider) const;
    // Into `out` (cleared first); false when no monster is live. Allocates nothing once `out` has
    // room (the lasers and breaths ask every step).
    bool FindColliderMonsters(const engine::Collider* collider, std::vector<FighterUnit*>& out) const;
    std::optional<std::vector<FighterUnit*>> FindColliderHeroes(const engine::Collider* collider) const;
    // Into `out`; false when no hero is live.
    bool FindColliderHeroes(const engine::Collider* collider, std::vector<FighterUnit*>& out) const;
    std::optional<std::vector<Hero*>> FindRangeHeroes(engine::Vector3 pos) const;
    Hero* FindNearestHero(engine::Vector3 pos) const;
    bool CheckClickBoosterGuide() const;

    // ---- bullets
    std::shared_ptr<BulletData> AddBullet(const std::shared_ptr<SkillData>& skillData,
                                          const std::shared_ptr<FighterUnit>& attacker, engine::Vector3 birthPos,
                                          const std::shared_ptr<FighterUnit>& target, engine::Vector3 targetPos);
    BulletBase* AddBullet(const std::shared_ptr<BulletData>& data);
    void RemoveBullet(int64_t uid);
    // A listed bullet disposed by someone else (with the unit it is bound to): its record and its
    // list entry go, without a second disposal; nothing when it is not listed.
    void ForgetBullet(const BulletBase* bullet, int64_t uid);
    BulletBase* GetBulletByUid(int64_t uid) const;
    void ClearBullet();
    // Outside the bullet walk; during it, removed bullets may still leave empty slots.
    const std::vector<std::shared_ptr<BulletBase>>& AllBullets() const { return _allBullets; }
    size_t BulletDataCount() const { return _allBulletsData.size() - m_bulletDataHoles; }

    // ---- effects
    std::shared_ptr<BaseLib::Effect> AddEffect(const std::string& effectName, engine::Vector3 pos, engine::Vector3 scale,
                                               float timeScale);
    std::shared_ptr<BaseLib::Effect> AddEffect(const std::string& effectName, engine::Vector3 pos, engine::Vector3 scale,
                                               engine::Quaternion rotation, float timeScale);
    void RemoveEffect(BaseLib::Effect* effect);
    void PauseEffect();
    void ResumeEffect();
    void ClearEffect();
    size_t EffectCount() const { return _allEffects.size(); }

    // ---- buffs
    void AddSkillBuffsToUnit(SkillData* skillData, int64_t attackUid, int64_t targetUid);
    void AddBuff(SkillData* skillData, int32_t buffId, int64_t attackUid, int64_t targetUid);
    void AddBuff(SkillData* skillData, int32_t buffId, FighterUnit* attacker, FighterUnit* target);

    // ---- attribute bonuses
    void AddHeroAttribute(int32_t heroCid, AttributeType type, float value);
    void AddHeroAttribute(const std::vector<int32_t>& ids, AttributeType type, float value);
    float GetHeroAttribute(int32_t heroCid, AttributeType type) const;
    void AddMonsterAttribute(AttributeType type, float value);
    float GetMonsterAttribute(AttributeType type) const { return _monsterAttr.Get(type); }
    void AddCombineTowerInfo(int32_t heroId, std::vector<int32_t> members) {
        _combineTowerInfo.TryAdd(heroId, std::move(members));
    }
    const std::vector<int32_t>* GetCombineTower(int32_t heroId) const { return _combineTowerInfo.Find(heroId); }
    void RefreshHeroSkill(int32_t skillId);

    // ---- damage statistics
    std::vector<SkillData*> GetSkills() const;
    std::shared_ptr<const SkillDamageList> GetSkillDamage(int32_t idx);
    void ClearSkillCastDamage();
    void RemoveHeroAllSkill();
    const OrderedMap<int32_t, int64_t>& RemovedDamage() const { return _removeDamage; }

    // ---- doors
    void AddAttackDoor();
    void AddDoubleDoor();
    // Installs the door; a door already there is cleared first.
    void SetAttackDoor(std::unique_ptr<BattleDoor> door);
    void SetDoubleDoor(std::unique_ptr<BattleDoor> door);
    BattleDoor* AttackDoor() const { return _attackDoor.get(); }
    BattleDoor* DoubleDoor() const { return _doubleDoor.get(); }
    // Against the first door's direction; a coin toss without doors.
    bool GetUpDir();
    float GetAttackDoorHeight() const;
    void UpdateDoors(float deltaTime);
    bool HasEntryAttackDoor(engine::Vector3 pos) const { return _attackDoor && _attackDoor->HasEntryDoor(pos); }
    bool HasEntryDoubleDoor(engine::Vector3 pos) const { return _doubleDoor && _doubleDoor->HasEntryDoor(pos); }
    void ClearDoors();

private:
    BattleManager();
    // The host of a battle whose host installed none: a base host with the defaults.
    static IBattleHost& DefaultHost();

    engine::Task<> CreateMonster(std::shared_ptr<MonsterData> data);
    engine::Task<> WatchBullet(std::weak_ptr<BulletBase> bullet, int64_t uid);
    engine::Task<> AddHeroEffect(engine::Vector3 pos);
    engine::Task<> RemoveHeroEffect();
    engine::Task<> HeroRapidFireRoutine(float time);
    engine::Task<> DeathBoomRoutine(engine::Vector3 pos, int32_t maxHp);
    // Raises the all-dead slot when nothing is queued, loading, live or to be summoned.
    void CheckAllMonsterDead();
    void StepEffects(float deltaTime);
    void DisposeUnit(const std::shared_ptr<UnitBase>& unit);
    // Disposes every unit of the list, last to first, and empties it.
    template <class T>
    void DisposeAll(std::vector<std::shared_ptr<T>>& units) {
        for (size_t i = units.size(); i-- > 0;)
            if (i < units.size()) DisposeUnit(units[i]);
        units.clear();
    }
    bool InBattleCode() const;

    // nodes
    engine::Ref<engine::Transform> _root;
    engine::Ref<engine::Transform> m_unitRoot;
    engine::Ref<engine::Transform> m_poolRoot;
    engine::Ref<engine::Transform> _mapRoot;
    engine::Ref<engine::Transform> _behaviorManager;
    engine::Ref<engine::Camera> m_mainCamera;
    engine::Ref<engine::Camera> m_uiCamera;
    engine::Ref<BaseLib::MapDriver> _mapDriver;
    std::unique_ptr<engine::bt::BehaviourManager> m_behaviourManager;

    // state
    IBattleHost* m_host = nullptr;
    IBattleHost* m_activeHost = &DefaultHost();  // m_host, or the default host without one
    BattleRandom m_random;
    engine::CancellationScope m_scope;
    std::vector<std::shared_ptr<void>> m_releaseLater;
    int64_t _uid = 0;
    float _battleTime = 0;
    float m_stepTime = 0;
    bool _enableBehaviour = false;
    bool _isGuideLevel = false;
    int32_t m_updating = 0;
    StepPhaseTimer m_phaseTimer;
    int32_t m_pendingSummons = 0;

    // slots
    ListenerSlot<void()> _monsterNumChangeAction;
    ListenerSlot<void(int32_t, engine::Vector3, bool)> _monsterDeadAction;
    ListenerSlot<void()> _allMonsterDeadAction;
    ListenerSlot<bool()> _monsterWaveEndAction;
    ListenerSlot<void(DamageReport*, engine::Vector3)> _damageNotifyAction;
    ListenerSlot<void(bool)> _wallHpChangeAction;
    ListenerSlot<void(int64_t)> _heroDeathAction;
    ListenerSlot<void(float, float)> _summonMonsterAction;
    ListenerSlot<int64_t(const std::string&, bool, bool)> _playSoundAction;
    ListenerSlot<void(int64_t, bool)> _stopSoundAction;
    ListenerSlot<void()> _pauseAction;

    // monsters and heroes
    std::vector<std::shared_ptr<MonsterData>> _monsterDataQueue;  // first in, first out
    size_t m_queueHead = 0;
    int32_t _monsterSortingOrder = 0;
    std::vector<std::shared_ptr<Monster>> _allMonsters;
    std::vector<std::shared_ptr<Monster>> m_loadingMonsters;
    // Units come and go all battle long: the lookups' nodes come from the small-object pool.
    template <class K, class V>
    using PooledHashMap = std::unordered_map<K, V, std::hash<K>, std::equal_to<K>, engine::SmallPoolAllocator<std::pair<const K, V>>>;
    PooledHashMap<const engine::Collider*, Monster*> _colliderMonsters;
    PooledHashMap<int64_t, Monster*> m_monsterByUid;  // the listed monsters by uid
    OrderedMap<int64_t, std::shared_ptr<GroupList>> _monster2Groups;
    std::vector<int64_t> m_refusedUids;  // records AddMonster refused, left out of their groups
    std::vector<std::shared_ptr<Hero>> _allHeroes;
    std::vector<std::shared_ptr<Hero>> m_loadingHeroes;
    PooledHashMap<const engine::Collider*, Hero*> _colliderHeroes;
    PooledHashMap<int64_t, Hero*> m_heroByUid;  // the listed heroes by uid
    OrderedMap<int32_t, int64_t> _removeDamage;
    std::shared_ptr<Wall> _wall;

    // bullets and effects
    // The live bullet records in uid order (uids only grow, so a new one goes to the end): found by
    // binary search, added and removed without allocation once the room is there. A removed record
    // leaves an empty slot (its uid kept beside it, so the search still works): the slots close up
    // once they are half the table, so a removal costs no shifting of the table.
    std::vector<std::shared_ptr<BulletData>> _allBulletsData;
    std::vector<int64_t> m_bulletDataUids;  // index for index with _allBulletsData
    size_t m_bulletDataHoles = 0;
    std::vector<std::shared_ptr<BulletData>>::iterator FindBulletData(int64_t uid);
    std::shared_ptr<BulletData> TakeBulletData(std::vector<std::shared_ptr<BulletData>>::iterator it);
    std::vector<std::shared_ptr<BulletBase>> _allBullets;
    // The uid each listed bullet was added with, index for index: the uid walks read this list
    // instead of every bullet's record. While uids only grow (the usual case) it is searched.
    std::vector<int64_t> m_bulletUids;
    bool m_bulletUidsSorted = true;
    // The indices whose uid may be `uid`: one at most while the list is in uid order, else all.
    std::pair<size_t, size_t> BulletUidRange(int64_t uid) const;
    // An ordered erase, as the walk over the bullets sees it. During the walk (and not inside a
    // nested one) a bullet at or above the walk's index leaves an empty slot instead: the walk never
    // comes back above its index, so it sees what the erase would have left, and the slots close
    // up at the end of the walk (or before an erase below the index, which must shift the list).
    void EraseBulletAt(size_t index);
    void CompactBullets();
    size_t m_bulletWalk = 0;        // the index the walk is at
    int32_t m_bulletWalkDepth = 0;  // walks running (a step nested in a bullet's step has its own)
    size_t m_bulletHoles = 0;
    // Removed bullets kept with their node and model for the next record of their kind and model:
    // parked during a step, free from the next one on (nothing may still hold them by then).
    std::vector<std::shared_ptr<BulletBase>> m_parkedBullets;
    std::vector<std::shared_ptr<BulletBase>> m_freeBullets;
    static constexpr size_t kMaxFreeBullets = 1024;
    std::shared_ptr<BulletBase> TakeFreeBullet(const BulletData& data);
    std::vector<std::shared_ptr<BaseLib::Effect>> _allEffects;

    // bonuses and statistics
    OrderedMap<int32_t, AttributeMap> _heroesAttr;
    AttributeMap _monsterAttr;
    OrderedMap<int32_t, std::vector<int32_t>> _combineTowerInfo;
    std::shared_ptr<SkillDamageList> _skillDamage;
    std::vector<int32_t> _damageIdxList;

    // doors
    std::unique_ptr<BattleDoor> _attackDoor;
    std::unique_ptr<BattleDoor> _doubleDoor;

    // the monsters by lane for the hit samples of the bullets (open during their walk)
    mutable MonsterHitIndex m_hitIndex;  // a cache: the const queries build it
    mutable HeroContactIndex m_heroContacts;  // a cache for FindColliderHeroes

    // query scratch (the queries whose caller keeps no list allocate nothing)
    mutable std::vector<Monster*> m_scratchMonsters;
    mutable std::vector<const GroupList*> m_scratchGroups;
};

// Every bullet asks it in every step: inline.
inline bool BattleManager::MonstersMayReach(engine::Vector3 lo, engine::Vector3 hi, float range) const {
    if (_allMonsters.empty()) return false;
    if (!m_hitIndex.IsOpen() || range > kBossRange) return true;
    return m_hitIndex.MayReach(_allMonsters, lo, hi, range);
}

}  // namespace Game
