#include "Game/Manager/MonsterHitIndex.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Game/Unit/Monster.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/SphereCollider.h"

namespace Game {

using engine::Vector3;

namespace {

constexpr float kAxisBand = 0.6f;
constexpr float kTouchRange = 0.2f;
// Beyond the containment tolerance of the bounds tests (1e-5).
constexpr float kSlack = 0.001f;

bool Holds(const engine::Bounds& bounds, Vector3 pos) { return (bounds.ClosestPoint(pos) - pos).SqrMagnitude() < 1e-10f; }

}  // namespace

// Once per bullet phase (and after a change of the list): the bounds and points of every live
// monster, read once each, and its reach filed into lanes. No allocation once the buffers have
// their size.
void MonsterHitIndex::Build(const std::vector<std::shared_ptr<Monster>>& monsters) {
    m_entries.clear();
    m_points.clear();
    m_spans.clear();
    float lo = kFarAway, hi = -kFarAway;
    for (size_t i = 0; i < monsters.size(); ++i) {
        Monster* m = monsters[i].get();
        const FighterDataBase* data = m->FighterData();
        if (!data) continue;
        Entry& e = m_entries.emplace_back();
        e.monster = m;
        e.listIndex = static_cast<uint32_t>(i);
        e.boss = data->IsBoss();
        e.pos = m->Pos();
        if (const engine::Collider* body = m->GetBodyCollider()) {
            e.hasBody = true;
            e.body = body->Bounds();
        }
        if (const engine::SphereCollider* shield = m->ShieldCollider()) {
            e.hasShield = true;
            e.shield = shield->Bounds();
        }
        e.firstPoint = static_cast<uint32_t>(m_points.size());
        m->AppendHitPoints(m_points);
        e.points = static_cast<uint32_t>(m_points.size()) - e.firstPoint;
        Slot& span = m_spans.emplace_back();
        span.entry = static_cast<uint32_t>(m_entries.size() - 1);
        span.xMin = span.xMax = e.pos.x;
        span.zMin = span.zMax = e.pos.z;
        auto cover = [&span](Vector3 a, Vector3 b) {
            span.xMin = std::min(span.xMin, a.x);
            span.xMax = std::max(span.xMax, b.x);
            span.zMin = std::min(span.zMin, a.z);
            span.zMax = std::max(span.zMax, b.z);
        };
        if (e.hasBody) cover(e.body.Min(), e.body.Max());
        if (e.hasShield) cover(e.shield.Min(), e.shield.Max());
        for (uint32_t k = 0; k < e.points; ++k) cover(m_points[e.firstPoint + k], m_points[e.firstPoint + k]);
        lo = std::min(lo, span.zMin);
        hi = std::max(hi, span.zMax);
    }
    m_stamps.assign(m_entries.size(), 0);
    for (Lane& lane : m_lanes) lane.slots.clear();
    m_built = true;
    if (m_entries.empty()) return;
    m_zBase = lo;
    m_laneWidth = kLaneWidth;
    while ((hi - lo) / m_laneWidth + 1 > static_cast<float>(kMaxLanes)) m_laneWidth *= 2;
    const size_t lanes = static_cast<size_t>((hi - lo) / m_laneWidth) + 1;
    if (m_lanes.size() < lanes) m_lanes.resize(lanes);
    for (const Slot& span : m_spans)
        for (size_t lane = LaneOf(span.zMin), last = LaneOf(span.zMax); lane <= last; ++lane) m_lanes[lane].slots.push_back(span);
    for (Lane& lane : m_lanes) {
        lane.byX = std::all_of(lane.slots.begin(), lane.slots.end(),
                               [](const Slot& span) { return std::isfinite(span.xMin) && std::isfinite(span.xMax); });
        if (!lane.byX) continue;
        std::sort(lane.slots.begin(), lane.slots.end(), [](const Slot& a, const Slot& b) { return a.xMin < b.xMin; });
        float most = -kFarAway;
        for (Slot& span : lane.slots) span.xMaxSoFar = most = std::max(most, span.xMax);
    }
}

size_t MonsterHitIndex::LaneOf(float z) const {
    if (!(z > m_zBase)) return 0;
    const size_t lane = static_cast<size_t>((z - m_zBase) / m_laneWidth);
    return std::min(lane, m_lanes.empty() ? 0 : m_lanes.size() - 1);
}

bool MonsterHitIndex::InBody(const Entry& e, Vector3 pos) const {
    if (e.hasShield) return Holds(e.shield, pos);
    return e.hasBody && Holds(e.body, pos);
}

Vector3 MonsterHitIndex::NearestHitPoint(const Entry& e, Vector3 pos) const {
    if (e.hasShield && Holds(e.shield, pos)) return pos;
    Vector3 best = e.pos;
    float bestDistance = 0;
    for (uint32_t k = 0; k < e.points; ++k) {
        const Vector3 p = m_points[e.firstPoint + k];
        const float d = (p - pos).SqrMagnitude();
        if (k == 0 || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

float MonsterHitIndex::DistanceOf(const Entry& e, Vector3 pos, RangeType rangeType) const {
    const Vector3 p = NearestHitPoint(e, pos);
    const float dx = std::fabs(p.x - pos.x);
    const float dz = std::fabs(p.z - pos.z);
    if ((rangeType == RangeType::Height && dx > kAxisBand) || (rangeType == RangeType::Width && dz > kAxisBand) ||
        (rangeType == RangeType::Cross && dx > kAxisBand && dz > kAxisBand))
        return kFarAway;
    return Vector3::Distance(p, pos) - 0.1f;
}

float MonsterHitIndex::Distance(const Monster* monster, Vector3 pos, RangeType rangeType) const {
    for (uint32_t k : m_candidates)
        if (m_entries[k].monster == monster) return DistanceOf(m_entries[k], pos, rangeType);
    return kFarAway;
}

float MonsterHitIndex::MarginOf(float range, bool& touching) {
    touching = std::fabs(range - kTouchRange) <= 0.001f;
    return (touching ? 0.0f : range + 0.1f) + kSlack;
}

// The box widened by the margin takes in the widened square of each of its points (a - m and a + m
// are monotonic in a), so a reach that FindRange would look at for one of them meets it.
bool MonsterHitIndex::MayReach(const std::vector<std::shared_ptr<Monster>>& monsters, Vector3 lo, Vector3 hi, float range) {
    if (!m_built) Build(monsters);
    if (m_entries.empty()) return false;
    bool touching = false;
    const float margin = MarginOf(range, touching);
    const float z0 = lo.z - margin, z1 = hi.z + margin;
    const float x0 = lo.x - margin, x1 = hi.x + margin;
    if (z1 < m_zBase) return false;
    for (size_t k = LaneOf(z0), last = LaneOf(z1); k <= last && k < m_lanes.size(); ++k) {
        const Lane& lane = m_lanes[k];
        const Slot* from = lane.slots.data();
        const Slot* to = from + lane.slots.size();
        if (lane.byX) {
            from = std::partition_point(from, to, [x0](const Slot& s) { return s.xMaxSoFar < x0; });
            to = std::partition_point(from, to, [x1](const Slot& s) { return !(x1 < s.xMin); });
        }
        for (const Slot* it = from; it != to; ++it)
            if (!(it->zMax < z0 || it->zMin > z1 || it->xMax < x0 || it->xMin > x1)) return true;
    }
    return false;
}

// Every hit sample of every bullet: the lanes around the point, the kept bounds and points; no
// allocation.
void MonsterHitIndex::FindRange(const std::vector<std::shared_ptr<Monster>>& monsters, Vector3 pos, float range,
                                RangeType rangeType, std::span<FighterUnit* const> excludes, std::vector<Monster*>& out) {
    out.clear();
    m_candidates.clear();
    if (!m_built) Build(monsters);
    if (m_entries.empty()) return;
    bool touching = false;
    const float margin = MarginOf(range, touching);
    const float z0 = pos.z - margin, z1 = pos.z + margin;
    const float x0 = pos.x - margin, x1 = pos.x + margin;
    if (z1 < m_zBase) return;
    const size_t first = LaneOf(z0), last = LaneOf(z1);
    // A monster reaching into several lanes is listed in each: taken once.
    const bool several = first != last;
    ++m_stamp;
    for (size_t k = first; k <= last && k < m_lanes.size(); ++k) {
        const Lane& lane = m_lanes[k];
        const Slot* from = lane.slots.data();
        const Slot* to = from + lane.slots.size();
        if (lane.byX) {
            // Before `from` every reach ends before x0, from `to` on every one starts after x1: the
            // filter below would refuse them all.
            from = std::partition_point(from, to, [x0](const Slot& s) { return s.xMaxSoFar < x0; });
            to = std::partition_point(from, to, [x1](const Slot& s) { return !(x1 < s.xMin); });
        }
        for (const Slot* it = from; it != to; ++it) {
            const Slot& span = *it;
            // Whatever the tests below take lies within the reach (bounds, points, position) plus
            // the margin: the rest cannot answer.
            if (span.zMax < z0 || span.zMin > z1 || span.xMax < x0 || span.xMin > x1) continue;
            if (several) {
                if (m_stamps[span.entry] == m_stamp) continue;
                m_stamps[span.entry] = m_stamp;
            }
            m_candidates.push_back(span.entry);
        }
    }
    // Entries are in list order: last listed first, as the walk goes (few candidates).
    if (m_candidates.size() > 1) std::sort(m_candidates.begin(), m_candidates.end(), std::greater<uint32_t>());
    size_t kept = 0;
    for (uint32_t k : m_candidates) {
        const Entry& e = m_entries[k];
        const FighterDataBase* data = e.monster->FighterData();
        if (!data || data->CurHp <= 0) continue;
        if (!excludes.empty() && std::find(excludes.begin(), excludes.end(), e.monster) != excludes.end()) continue;
        const bool taken = e.boss || touching ? InBody(e, pos) : DistanceOf(e, pos, rangeType) <= range;
        if (!taken) continue;
        out.push_back(e.monster);
        m_candidates[kept++] = k;
    }
    m_candidates.resize(kept);
}

}  // namespace Game
