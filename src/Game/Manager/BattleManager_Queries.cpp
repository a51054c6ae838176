// Target queries: the one way battle code finds units by uid, collider, position and range. They
// are pure reads. The forms that fill a caller's buffer, and the single-answer queries, allocate
// nothing (the bullets, skills and heroes call them every step).
#include <algorithm>
#include <cmath>

#include "BaseLib/Utils/Vector3MathUtils.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/Hero.h"
#include "Game/Unit/Monster.h"
#include "engine/Physics/Collider.h"

namespace Game {

using engine::Vector3;

namespace {

constexpr float kAxisBand = 0.6f;
constexpr float kTouchRange = 0.2f;

bool Excluded(std::span<FighterUnit* const> excludes, const FighterUnit* unit) {
    return std::find(excludes.begin(), excludes.end(), unit) != excludes.end();
}

// `point` lies in the axis-aligned bounds of a collider (its closest point is within 0.00001).
bool InBounds(const engine::Bounds& bounds, Vector3 point) {
    return (bounds.ClosestPoint(point) - point).SqrMagnitude() < 1e-10f;
}

}  // namespace

// ---- identity

// Uids are unique for the whole run, so the index answers what a walk of the list would.
Hero* BattleManager::GetHeroByUid(int64_t uid) const {
    auto it = m_heroByUid.find(uid);
    return it == m_heroByUid.end() ? nullptr : it->second;
}

Monster* BattleManager::GetMonsterByUid(int64_t uid) const {
    auto it = m_monsterByUid.find(uid);
    return it == m_monsterByUid.end() ? nullptr : it->second;
}

FighterUnit* BattleManager::GetFightUnitByUid(int64_t uid) const {
    if (Hero* hero = GetHeroByUid(uid)) return hero;
    return GetMonsterByUid(uid);
}

Hero* BattleManager::FindHeroByCollider(const engine::Collider* collider) const {
    auto it = _colliderHeroes.find(collider);
    return it == _colliderHeroes.end() ? nullptr : it->second;
}

Monster* BattleManager::FindMonsterByCollider(const engine::Collider* collider) const {
    auto it = _colliderMonsters.find(collider);
    return it == _colliderMonsters.end() ? nullptr : it->second;
}

// ---- distance

float BattleManager::GetFightUnitDistance(FighterUnit* unit, Vector3 pos, RangeType rangeType) const {
    if (!unit) return kFarAway;
    const Vector3 p = unit->GetNearestHitPoint(pos);
    const float dx = std::fabs(p.x - pos.x);
    const float dz = std::fabs(p.z - pos.z);
    if ((rangeType == RangeType::Height && dx > kAxisBand) || (rangeType == RangeType::Width && dz > kAxisBand) ||
        (rangeType == RangeType::Cross && dx > kAxisBand && dz > kAxisBand))
        return kFarAway;
    return Vector3::Distance(p, pos) - 0.1f;
}

// ---- monsters

bool BattleManager::FindRangeMonsters(Vector3 pos, float range, RangeType rangeType,
                                      std::span<FighterUnit* const> excludes, std::vector<Monster*>& out) const {
    out.clear();
    if (_allMonsters.empty()) return false;
    if (m_hitIndex.IsOpen() && range <= BattleManager::kBossRange) {
        m_hitIndex.FindRange(_allMonsters, pos, range, rangeType, excludes, out);
        return true;
    }
    const bool touching = std::fabs(range - kTouchRange) <= 0.001f;
    for (size_t i = _allMonsters.size(); i-- > 0;) {
        Monster* monster = _allMonsters[i].get();
        const FighterDataBase* data = monster->FighterData();
        if (!data || data->CurHp <= 0 || (!excludes.empty() && Excluded(excludes, monster))) continue;
        const bool boss = data->IsBoss();
        bool taken;
        if (boss && range > BattleManager::kBossRange)
            taken = true;
        else if (boss || touching)
            taken = monster->IsInBody(pos);
        else
            taken = GetFightUnitDistance(monster, pos, rangeType) <= range;
        if (taken) out.push_back(monster);
    }
    return true;
}

std::optional<std::vector<Monster*>> BattleManager::FindRangeMonsters(Vector3 pos, float range, RangeType rangeType,
                                                                      std::span<FighterUnit* const> excludes) const {
    std::vector<Monster*> out;
    if (!FindRangeMonsters(pos, range, rangeType, excludes, out)) return std::nullopt;
    return out;
}

Monster* BattleManager::FindRandomMonster(Vector3 pos, float range, RangeType rangeType,
                                          std::span<FighterUnit* const> excludes) {
    std::vector<Monster*>& found = m_scratchMonsters;
    if (!FindRangeMonsters(pos, range, rangeType, excludes, found) || found.empty()) return nullptr;
    return found[static_cast<size_t>(m_random.Range(0, static_cast<int32_t>(found.size())))];
}

Monster* BattleManager::FindNearestMonster(Vector3 pos, float range, RangeType rangeType,
                                           std::span<FighterUnit* const> excludes, bool notNull) const {
    std::vector<Monster*>& candidates = m_scratchMonsters;
    if (!FindRangeMonsters(pos, range, rangeType, {}, candidates) || candidates.empty()) return nullptr;
    // The index knows the bounds and points of what it found.
    const bool indexed = m_hitIndex.IsOpen() && range <= BattleManager::kBossRange;
    Monster* best = nullptr;
    float bestDistance = range > kTouchRange ? range : kFarAway;
    // From the earliest-listed to the latest; a tie replaces, so the latest-listed wins.
    for (size_t i = candidates.size(); i-- > 0;) {
        Monster* candidate = candidates[i];
        if (candidate->IsDeath()) continue;
        const float d = indexed ? m_hitIndex.Distance(candidate, pos, rangeType) : GetFightUnitDistance(candidate, pos, rangeType);
        if (d > bestDistance || Excluded(excludes, candidate)) continue;
        best = candidate;
        bestDistance = d;
    }
    if (!best && notNull) return candidates[0];
    return best;
}

std::optional<std::vector<FighterUnit*>> BattleManager::FindMonstersByRect(engine::Quaternion rot, Vector3 pos,
                                                                           float width, float height) const {
    const auto corners = BaseLib::Vector3MathUtils::GetRectPoints(rot, width, height);
    const std::vector<Vector3> points(corners.begin(), corners.end());
    std::vector<FighterUnit*> out;
    for (const auto& monster : _allMonsters) {
        if (monster->IsDeath()) continue;
        if (BaseLib::Vector3MathUtils::IsInPoints(monster->Pos() - pos, points)) out.push_back(monster.get());
    }
    return out;
}

bool BattleManager::FindColliderMonsters(const engine::Collider* collider, std::vector<FighterUnit*>& out) const {
    out.clear();
    if (_allMonsters.empty()) return false;
    if (!collider) return true;
    const engine::Bounds bounds = collider->Bounds();
    for (const auto& monster : _allMonsters)
        if (!monster->IsDeath() && InBounds(bounds, monster->GetNearestHitPoint())) out.push_back(monster.get());
    return true;
}

std::optional<std::vector<FighterUnit*>> BattleManager::FindColliderMonsters(const engine::Collider* collider) const {
    std::vector<FighterUnit*> out;
    if (!FindColliderMonsters(collider, out)) return std::nullopt;
    return out;
}

// ---- heroes

bool BattleManager::FindColliderHeroes(const engine::Collider* collider, std::vector<FighterUnit*>& out) const {
    out.clear();
    if (_allHeroes.empty()) return false;
    if (!collider) return true;
    // Every monster asks this every step: the collider's bounds are built once per question, the
    // heroes' touching points come from the contact index (read again only when a hero's nodes
    // change; without a shield among the heroes no hero is asked for its point), and only a hero
    // inside the bounds is asked whether it lives.
    const engine::Bounds bounds = collider->Bounds();
    m_heroContacts.Sync(_allHeroes);
    const ClearlyApart apart(bounds);
    if (!m_heroContacts.MayTouch(apart)) return true;  // far from every hero
    // Only the heroes whose points may lie at the body's heights are asked, in list order.
    size_t from = 0, to = 0;
    m_heroContacts.Narrow(apart, from, to);
    for (size_t i = from; i < to; ++i) {
        Hero& hero = *_allHeroes[i];
        const Vector3 p = m_heroContacts.Point(i, hero);
        if (!apart(p) && InBounds(bounds, p) && !hero.IsDeath()) out.push_back(&hero);
    }
    return true;
}

std::optional<std::vector<FighterUnit*>> BattleManager::FindColliderHeroes(const engine::Collider* collider) const {
    std::vector<FighterUnit*> out;
    if (!FindColliderHeroes(collider, out)) return std::nullopt;
    return out;
}

std::optional<std::vector<Hero*>> BattleManager::FindRangeHeroes(Vector3 pos) const {
    if (_allHeroes.empty()) return std::nullopt;
    std::vector<Hero*> out;
    for (size_t i = _allHeroes.size(); i-- > 0;) {
        Hero* hero = _allHeroes[i].get();
        if (hero->FighterData() && !hero->IsDeath() && hero->IsInBody(pos)) out.push_back(hero);
    }
    return out;
}

Hero* BattleManager::FindNearestHero(Vector3 pos) const {
    for (size_t i = _allHeroes.size(); i-- > 0;) {
        Hero* hero = _allHeroes[i].get();
        if (hero->FighterData() && !hero->IsDeath() && hero->IsInBody(pos)) return hero;
    }
    return nullptr;
}

// ---- guide

bool BattleManager::CheckClickBoosterGuide() const {
    float lowestBoss = kFarAway;
    float lowestOther = kFarAway;
    // Every member of a group shares one list, so a visited list stands for all its uids.
    std::vector<const GroupList*>& visited = m_scratchGroups;
    visited.clear();
    for (const auto& [uid, group] : _monster2Groups) {
        const GroupList* list = group.get();
        if (!list || std::find(visited.begin(), visited.end(), list) != visited.end()) continue;
        visited.push_back(list);
        if (list->empty()) continue;
        const Monster* head = GetMonsterByUid(list->front());
        if (!head || head->IsDeath()) continue;
        const float x = head->Pos().x;
        if (head->IsBoss())
            lowestBoss = std::min(lowestBoss, x);
        else
            lowestOther = std::min(lowestOther, x);
    }
    return lowestOther < -1 || lowestBoss < 3;
}

}  // namespace Game
