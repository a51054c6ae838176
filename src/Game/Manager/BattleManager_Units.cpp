// Heroes, monsters, groups and the wall: how units come onto the battlefield and leave it.
#include <algorithm>
#include <fmt/format.h>

#include "BaseLib/Utils/Logger.h"
#include "Game/Common/MathUtil.h"
#include "Game/Data/DamageEntry.h"
#include "Game/Data/HeroData.h"
#include "Game/Data/MonsterData.h"
#include "Game/Data/WallData.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Skill/SkillData.h"
#include "Game/Unit/Hero.h"
#include "Game/Unit/Monster.h"
#include "Game/Unit/UnitFactory.h"
#include "Game/Unit/Wall.h"
#include "engine/Physics/Collider.h"
#include "engine/Routines/Routines.h"

namespace Game {

using BaseLib::Logger;
using engine::Vector3;

namespace {

// Removes the entry that points at `unit`, searching from the back and keeping the order of the
// rest; an absent unit changes nothing. The list may hold the last shared owner, so callers keep
// their own shared_ptr while they still use the unit.
template <class T>
void EraseUnit(std::vector<std::shared_ptr<T>>& list, const T* unit) {
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].get() == unit) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// The body collider of a fighter whose set-up ended, or nullptr (logged) when it cannot be listed:
// its model failed, has no "Collider" child, or its collider is entered already.
template <class Map>
engine::Collider* ListableCollider(FighterUnit& unit, bool ready, const Map& entered, const char* operation,
                                   const char* kind) {
    // A unit that did not become ready is turned away without a message here; only the two
    // refusals below are logged.
    if (!ready) return nullptr;
    const int64_t uid = unit.FighterData() ? unit.FighterData()->UnitUid : 0;
    engine::Collider* collider = unit.GetBodyCollider();
    if (!collider) {
        Logger::LogMagenta(fmt::format("BattleManager.{}() => the model has no \"Collider\"; the {} is refused, uid:{} "
                                       "model:{}",
                                       operation, kind, uid, unit.ModelResPath()));
        return nullptr;
    }
    // The collider is the map's key: emplacing it a second time would leave the old entry in
    // place, and removing either unit would then drop the other's entry.
    if (entered.count(collider)) {
        Logger::LogError(fmt::format("BattleManager.{}() => collider already entered, uid:{}", operation, uid));
        return nullptr;
    }
    return collider;
}

}  // namespace

// Ignores null. The unit is disposed at once, and its pointer then goes to ReleaseLater instead of
// simply being dropped here.
void BattleManager::DisposeUnit(const std::shared_ptr<UnitBase>& unit) {
    if (!unit) return;
    unit->Dispose();
    ReleaseLater(unit);
}

// Fires the all-dead event only when no monster is queued, listed, loading or still to be
// summoned. The queue counts from m_queueHead: with 5 records and a head of 5 it is drained
// although the vector is not empty. Nothing here remembers an earlier firing, so each call in that
// state invokes the event again.
void BattleManager::CheckAllMonsterDead() {
    if (m_queueHead < _monsterDataQueue.size() || !_allMonsters.empty() || !m_loadingMonsters.empty() ||
        m_pendingSummons > 0)
        return;
    _allMonsterDeadAction.Invoke();
}

// ---- monsters

void BattleManager::AddMonster(std::shared_ptr<MonsterData> data) {
    if (!data) return;  // a null record is dropped without effect
    if (Host().GetMonsterMoveType(data->CfgId) < 0) {
        Logger::LogMagenta(fmt::format("BattleManager.AddMonster() => no monster row {}; the monster (uid {}) is refused",
                                       data->CfgId, data->UnitUid));
        // The uid is remembered so that AddMonsterGroup, when it is given this uid later, leaves
        // it out of the stack.
        m_refusedUids.push_back(data->UnitUid);
        return;
    }
    if (data->MoveData && data->MoveData->MoveType == 2 && !(data->MoveData->MoveHeight > 0)) {
        Logger::LogMagenta(fmt::format("BattleManager.AddMonster() => monster {} hops with height {}; a hop needs a "
                                       "positive height, the monster (uid {}) is refused",
                                       data->CfgId, data->MoveData->MoveHeight, data->UnitUid));
        m_refusedUids.push_back(data->UnitUid);
        return;
    }
    // Only accepted monsters take a number: the first after ClearMonster gets 1, and a refused one
    // leaves no gap.
    data->SortingOrder = ++_monsterSortingOrder;
    _monsterDataQueue.push_back(std::move(data));
}

// Takes a monster from its record to the battlefield: created, held in m_loadingMonsters while it
// sets up, then listed. `data` must not be null. During the wait the loading list keeps
// CheckAllMonsterDead from firing, and the local shared_ptr keeps the unit alive even if
// ClearMonster empties that list.
engine::Task<> BattleManager::CreateMonster(std::shared_ptr<MonsterData> data) {
    std::shared_ptr<Monster> unit = UnitFactory::CreateUnit<Monster>(Game::UnitType::Monster, data);
    if (!unit) {
        // A monster that never comes leaves its group, so that the stack above it does not wait
        // for it for ever.
        RemoveMonsterGroup(data->UnitUid);
        CheckAllMonsterDead();
        co_return;
    }
    m_loadingMonsters.push_back(unit);
    const bool ready = co_await unit->Ready();
    // Comes before the outcome is examined: on failure, this monster's own entry would otherwise
    // keep CheckAllMonsterDead below from firing.
    EraseUnit(m_loadingMonsters, unit.get());
    engine::Collider* collider = ListableCollider(*unit, ready, _colliderMonsters, "CreateMonster", "monster");
    if (!collider) {
        // Never listed: a failed load or a refused model; the wave goes on without it.
        RemoveMonsterGroup(data->UnitUid);
        DisposeUnit(unit);
        CheckAllMonsterDead();
        co_return;
    }
    // There is no wait from here to the end, so no other routine sees the monster in the list but
    // not yet in the collider and uid maps.
    _allMonsters.push_back(unit);
    m_hitIndex.Invalidate();
    _colliderMonsters.emplace(collider, unit.get());
    m_monsterByUid[data->UnitUid] = unit.get();
    _monsterNumChangeAction.Invoke();
}

// Gives all accepted uids one shared list, so a later removal is seen by every member. With {7, 8,
// 9} and 8 refused, the list is [7, 9] and both 7 and 9 map to it.
void BattleManager::AddMonsterGroup(std::vector<int64_t> list) {
    auto group = std::make_shared<GroupList>();
    group->reserve(list.size());
    for (int64_t uid : list) {
        // A refused monster never comes: the stack forms without it.
        if (std::find(m_refusedUids.begin(), m_refusedUids.end(), uid) != m_refusedUids.end()) continue;
        // The map is written only after this loop, so it knows earlier groups alone; the search in
        // `group` catches a uid repeated within the same call, as in {7, 7}.
        if (_monster2Groups.Contains(uid) || std::find(group->begin(), group->end(), uid) != group->end()) {
            Logger::LogError(fmt::format("BattleManager.AddMonsterGroup() => uid {} already has a group; it stays there", uid));
            continue;
        }
        group->push_back(uid);
    }
    for (int64_t uid : *group) _monster2Groups.Set(uid, group);
}

// Takes the uid out of the shared list and then out of the map. From [7, 9], removing 7 leaves 9
// mapped to [9]. A uid without a group is ignored.
void BattleManager::RemoveMonsterGroup(int64_t uid) {
    std::shared_ptr<GroupList>* group = _monster2Groups.Find(uid);
    if (!group) return;
    if (GroupList* list = group->get()) {
        auto it = std::find(list->begin(), list->end(), uid);
        if (it != list->end()) list->erase(it);
    }
    // Erased last, because this entry may be the list's last owner and `list` points into it.
    _monster2Groups.Erase(uid);
}

// A uid without a group gets a new list holding just itself. That list is not stored in the map,
// so changing it affects no group.
std::shared_ptr<BattleManager::GroupList> BattleManager::GetMonsterGroup(int64_t uid) const {
    if (const auto* group = _monster2Groups.Find(uid)) return *group;
    return std::make_shared<GroupList>(GroupList{uid});
}

// Allocates nothing and answers nullptr for a uid without a group. The pointer is borrowed: it
// lasts only while some member still maps to the list or another owner holds it.
const BattleManager::GroupList* BattleManager::FindMonsterGroup(int64_t uid) const {
    const auto* group = _monster2Groups.Find(uid);
    return group ? group->get() : nullptr;
}

void BattleManager::RemoveMonster(int64_t uid, bool notify) {
    MonsterKillNum += 1;
    Monster* found = GetMonsterByUid(uid);
    if (!found) return;
    // Takes shared ownership before the list gives up its pointer, so the monster outlives the
    // steps that unlist it.
    std::shared_ptr<Monster> monster = std::static_pointer_cast<Monster>(found->shared_from_this());
    RemoveMonsterGroup(uid);
    _colliderMonsters.erase(monster->BodyColliderKey());
    m_monsterByUid.erase(uid);
    EraseUnit(_allMonsters, monster.get());
    m_hitIndex.Invalidate();
    DisposeUnit(monster);
    _monsterNumChangeAction.Invoke();
    // Has to follow the removal from _allMonsters; before it, the monster itself would make the
    // check return early.
    if (notify) CheckAllMonsterDead();
}

// Collects the uids first, since RemoveMonster erases from _allMonsters and would invalidate a
// loop over it. With three monsters listed, the first two removals cannot report all dead, because
// the list is not empty yet.
void BattleManager::RemoveAllMonster(bool notify) {
    std::vector<int64_t> uids;
    uids.reserve(_allMonsters.size());
    for (const auto& m : _allMonsters)
        if (const FighterDataBase* data = m->FighterData()) uids.push_back(data->UnitUid);
    for (int64_t uid : uids) RemoveMonster(uid, notify);
}

// Only tells the listener; the monster stays listed until RemoveMonster is called.
void BattleManager::StartMonsterDeath(int64_t /*uid*/, int32_t cid, Vector3 pos, bool isHitDeath) {
    _monsterDeadAction.Invoke(cid, pos, isHitDeath);
}

void BattleManager::AddMonsterDeathBoom(Vector3 pos, int32_t maxHp) { m_scope.Run(DeathBoomRoutine(pos, maxHp)); }

// Shows the explosion, waits 100 ms and any pause, then hits the monsters found in range at that
// moment. A maxHp of 250 deals 50; a maxHp of 3 gives 0.6, cut to 0 and raised to 1.
engine::Task<> BattleManager::DeathBoomRoutine(Vector3 pos, int32_t maxHp) {
    AddEffect("FightEffect/CircleExplosion", pos, Vector3(2, 2, 2), 1);
    co_await engine::DelayMs(100);
    // The blast deals damage, so it waits out a pause of the run.
    while (IsPause || Host().IsRunPaused()) co_await engine::NextFrame();
    // Filled after the last wait and used without another: these are raw pointers, which a monster
    // removed during a wait could leave dangling.
    std::vector<Monster*> targets;
    if (!FindRangeMonsters(pos, 2, RangeType::Circle, {}, targets) || targets.empty()) co_return;
    // 20 % of the maximum as a fixed hit; a fixed hit deals at least 1 (an amount of 0 would not
    // be fixed and would deal the hero's full attack instead).
    const int32_t damage = std::max(1, MathUtil::TruncToInt(static_cast<double>(maxHp) * 0.2));
    for (size_t i = targets.size(); i-- > 0;) {
        // Asked again before each hit, as the first listed hero deals the damage and must still
        // exist.
        if (_allHeroes.empty()) co_return;
        _allHeroes[0]->CastDamage(targets[i], DamageEntry(damage));
    }
}

// ---- heroes

engine::Task<bool> BattleManager::AddHero(std::shared_ptr<HeroData> data) {
    // Follows the same stages as CreateMonster. The result is true only once the hero is listed; a
    // failed creation, a failed set-up or a refused collider gives false.
    std::shared_ptr<Hero> unit = UnitFactory::CreateUnit<Hero>(Game::UnitType::Hero, data);
    if (!unit) co_return false;
    m_loadingHeroes.push_back(unit);
    const bool ready = co_await unit->Ready();
    EraseUnit(m_loadingHeroes, unit.get());
    engine::Collider* collider = ListableCollider(*unit, ready, _colliderHeroes, "AddHero", "hero");
    if (!collider) {
        DisposeUnit(unit);
        co_return false;
    }
    if (data->SkillDataList.empty())
        Logger::LogWarning(fmt::format("BattleManager.AddHero() => hero {} (uid {}) has no skill; it casts nothing and "
                                       "steps at the plain speed",
                                       data->CfgId, data->UnitUid));
    _allHeroes.push_back(unit);
    HeroContactIndex::NoteChange();
    _colliderHeroes.emplace(collider, unit.get());
    m_heroByUid[data->UnitUid] = unit.get();
    // Runs on its own in the scope, so the caller gets its answer without waiting for the effect
    // to end.
    m_scope.Run(AddHeroEffect(data->Pos));
    co_return true;
}

engine::Task<> BattleManager::AddHeroEffect(Vector3 pos) {
    std::shared_ptr<BaseLib::Effect> effect = AddEffect("FightEffect/FX_WeaponUpEffect", pos, Vector3::One(), 1);
    co_await Delay(3);
    if (effect) effect->Dispose();
}

void BattleManager::RemoveHero(int64_t uid) {
    Hero* found = GetHeroByUid(uid);
    if (!found) return;
    std::shared_ptr<Hero> hero = std::static_pointer_cast<Hero>(found->shared_from_this());
    const FighterDataBase* data = hero->FighterData();
    // The skills' damage is summed while the hero is still at hand and kept by config id: skills
    // with 300 and 200 add 500 to that id's entry, which outlasts the hero.
    int64_t total = 0;
    for (const auto& skill : data->SkillDataList) total += skill->Data.CastDamage;
    AddRemoveDamage(data->CfgId, total);
    hero->PlayAction("idle", 1);
    _colliderHeroes.erase(hero->BodyColliderKey());
    m_heroByUid.erase(uid);
    EraseUnit(_allHeroes, hero.get());
    // If one hero leaves and another joins between two Syncs, the number of heroes is unchanged;
    // this note is what makes the contact index read the points again.
    HeroContactIndex::NoteChange();
    // Listeners run when the hero is already out of the list and both maps, but before it is
    // disposed.
    _heroDeathAction.Invoke(uid);
    DisposeUnit(hero);
    m_scope.Run(RemoveHeroEffect());
}

// A config id seen for the first time starts from 0; later heroes with the same id add to the sum.
void BattleManager::AddRemoveDamage(int32_t cid, int64_t value) { _removeDamage[cid] += value; }

engine::Task<> BattleManager::RemoveHeroEffect() {
    // Names too long to sit inside a string: made once, not at every death.
    static const std::string kSound = "battle/hero_death";
    static const std::string kEffect = "FightEffect/FX_LoseEffect";
    Host().PlaySound(kSound, false, false);
    std::shared_ptr<BaseLib::Effect> effect = AddEffect(kEffect, Vector3(-5, 0, 0), Vector3::One(), 1);
    co_await Delay(3);
    if (effect) effect->Dispose();
}

void BattleManager::AddHeroRapidFire(float time) { m_scope.Run(HeroRapidFireRoutine(time)); }

engine::Task<> BattleManager::HeroRapidFireRoutine(float time) {
    static const std::string kEffect = "FightEffect/FX_SpeedBuffEffect";
    for (const auto& hero : _allHeroes) hero->AddEffect(kEffect, 1, 1);
    co_await Delay(time);
    // The list may have changed during the wait, so it is walked afresh, from the back, and the
    // index is checked again before each access.
    for (size_t i = _allHeroes.size(); i-- > 0;)
        if (i < _allHeroes.size()) _allHeroes[i]->RemoveEffect(kEffect);
}

int32_t BattleManager::GetHeroTotalNum(int32_t cid) const {
    int32_t n = 0;
    for (const auto& hero : _allHeroes)
        if (const FighterDataBase* data = hero->FighterData(); data && data->CfgId == cid) ++n;
    return n;
}

// ---- wall

Wall* BattleManager::AddWall(std::shared_ptr<WallData> data) {
    // The battle owns the wall and the caller only borrows the pointer, which is null when
    // creation failed. Unlike heroes and monsters, the wall is not awaited here.
    _wall = UnitFactory::CreateUnit<Wall>(Game::UnitType::Wall, data);
    return _wall.get();
}

// ---- clearing

void BattleManager::ClearMonster() {
    _monsterDataQueue.clear();
    // Must be reset with the queue: an old head of 5 against a new queue of 3 would read as
    // drained in CheckAllMonsterDead.
    m_queueHead = 0;
    _monsterSortingOrder = 0;
    DisposeAll(_allMonsters);
    m_hitIndex.Invalidate();
    DisposeAll(m_loadingMonsters);
    _monsterAttr.Clear();
    _colliderMonsters.clear();
    // This map and the collider map hold raw pointers, so they are emptied along with the lists
    // that own the monsters.
    m_monsterByUid.clear();
    _monster2Groups.Clear();
    m_refusedUids.clear();
    MonsterData::ReleasePool();
}

// Clears listed and loading heroes without invoking the hero-death event. The sums in
// _removeDamage are left as they are.
void BattleManager::ClearHero() {
    DisposeAll(_allHeroes);
    HeroContactIndex::NoteChange();
    DisposeAll(m_loadingHeroes);
    _heroesAttr.Clear();
    _colliderHeroes.clear();
    m_heroByUid.clear();
}

void BattleManager::ClearWall() {
    // DisposeUnit takes _wall by reference, so the reset has to come after it.
    if (_wall) DisposeUnit(_wall);
    _wall.reset();
}

}  // namespace Game
