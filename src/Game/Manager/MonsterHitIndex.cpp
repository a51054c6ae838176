#include "Game/Manager/MonsterHitIndex.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "Game/Unit/Monster.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/SphereCollider.h"

namespace Game {

using engine::Vector3;

namespace {

constexpr float kAxisBand = 0.6f;

bool Holds(const engine::Bounds& bounds, Vector3 pos) { return (bounds.ClosestPoint(pos) - pos).SqrMagnitude() < 1e-10f; }

}  // namespace

// Once per bullet phase (and after a change of the list): the body and shield bounds of every live
// monster, read once each, filed into the touch lanes. No allocation once the buffers have their size.
void MonsterHitIndex::Build(const std::vector<std::shared_ptr<Monster>>& monsters) {
    m_entries.clear();
    m_points.clear();
    // At most one span a monster, written in place (the list keeps its room, grown by doubling) and
    // cut to the count.
    if (m_spans.capacity() < monsters.size()) m_spans.reserve(std::max(monsters.size(), 2 * m_spans.capacity()));
    m_spans.resize(monsters.size());
    size_t spans = 0;
    m_reachBuilt = false;
    for (const auto& ptr : monsters) {
        Monster* m = ptr.get();
        const FighterDataBase* data = m->FighterData();
        if (!data) continue;
        Entry& e = m_entries.emplace_back();
        e.monster = m;
        e.boss = data->IsBoss();
        if (const engine::Collider* body = m->GetBodyCollider()) {
            e.hasBody = true;
            e.body = body->Bounds();
        }
        if (const engine::SphereCollider* shield = m->ShieldCollider()) {
            e.hasShield = true;
            e.shield = shield->Bounds();
        }
        // A touching query holds its point to the shield where there is one, else to the body.
        if (!e.hasShield && !e.hasBody) continue;
        const engine::Bounds& held = e.hasShield ? e.shield : e.body;
        const Vector3 lo = held.Min(), hi = held.Max();
        Slot& span = m_spans[spans++];
        span = Slot{};
        span.entry = static_cast<uint32_t>(m_entries.size() - 1);
        span.xMin = lo.x;
        span.xMax = hi.x;
        span.zMin = lo.z;
        span.zMax = hi.z;
    }
    m_spans.resize(spans);
    m_stamps.assign(m_entries.size(), 0);
    m_touchLanes.Fill(m_spans);
    m_built = true;
}

// At the first wider query of a phase: every entry's position and hit points, and the lanes of all
// it can reach.
void MonsterHitIndex::BuildReach() {
    m_spans.clear();
    auto cover = [](Slot& span, Vector3 a, Vector3 b) {
        span.xMin = std::min(span.xMin, a.x);
        span.xMax = std::max(span.xMax, b.x);
        span.zMin = std::min(span.zMin, a.z);
        span.zMax = std::max(span.zMax, b.z);
    };
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        ReadReach(e);
        Slot& span = m_spans.emplace_back();
        span.entry = static_cast<uint32_t>(i);
        span.xMin = span.xMax = e.pos.x;
        span.zMin = span.zMax = e.pos.z;
        if (e.hasBody) cover(span, e.body.Min(), e.body.Max());
        if (e.hasShield) cover(span, e.shield.Min(), e.shield.Max());
        for (uint32_t k = 0; k < e.points; ++k) cover(span, m_points[e.firstPoint + k], m_points[e.firstPoint + k]);
    }
    m_reachLanes.Fill(m_spans);
    m_reachBuilt = true;
}

void MonsterHitIndex::ReadReach(Entry& e) {
    if (e.reachRead) return;
    e.reachRead = true;
    e.pos = e.monster->Pos();
    e.firstPoint = static_cast<uint32_t>(m_points.size());
    e.monster->AppendHitPoints(m_points);
    e.points = static_cast<uint32_t>(m_points.size()) - e.firstPoint;
}

// Lanes of one unit over the finite heights the spans cover (wider where they would be more than
// kMaxLanes); a span that reaches beyond on either side is filed up to the first or last lane.
void MonsterHitIndex::Lanes::Fill(const std::vector<Slot>& spans) {
    // What follows depends on the spans alone (their bits, in their order).
    if (valid && filled.size() == spans.size() &&
        (spans.empty() || std::memcmp(filled.data(), spans.data(), spans.size() * sizeof(Slot)) == 0))
        return;
    valid = false;
    // The copy keeps room for a battle's worth of monsters, grown by doubling: not a new block each
    // time the list is longer than ever before.
    if (filled.capacity() < spans.size()) filled.reserve(std::max<size_t>(spans.size() * 2, kMinFilled));
    filled.assign(spans.begin(), spans.end());
    used = 0;
    slots.clear();
    float lo = kFarAway, hi = -kFarAway;
    for (const Slot& span : spans) {
        if (std::isfinite(span.zMin)) lo = std::min(lo, span.zMin);
        if (std::isfinite(span.zMax)) hi = std::max(hi, span.zMax);
        if (std::isfinite(span.zMax)) lo = std::min(lo, span.zMax);
        if (std::isfinite(span.zMin)) hi = std::max(hi, span.zMin);
    }
    if (spans.empty()) return;
    if (lo > hi) lo = hi = 0;  // no finite height at all
    zBase = lo;
    width = kLaneWidth;
    while ((hi - lo) / width + 1 > static_cast<float>(kMaxLanes)) width *= 2;
    perWidth = std::isinf(width) ? 0.0f : 1.0f / width;
    // Finite heights further apart than the largest float (the width grew to infinity) share one
    // lane: their distance is no number of lanes.
    const float count = (hi - lo) / width;
    used = std::isfinite(count) ? static_cast<size_t>(count) + 1 : 1;
    lastLane = static_cast<float>(used - 1);
    if (lanes.size() < used) lanes.resize(used);
    // Counted, then placed: each lane's slots lie together, in the order of the spans.
    for (size_t k = 0; k < used; ++k) lanes[k] = Lane{};
    for (const Slot& span : spans)
        for (size_t lane = LaneOf(span.zMin), last = LaneOf(span.zMax); lane <= last; ++lane) ++lanes[lane].end;
    uint32_t at = 0;
    for (size_t k = 0; k < used; ++k) {
        const uint32_t count = lanes[k].end;
        lanes[k].begin = lanes[k].end = at;
        at += count;
    }
    slots.resize(at);
    for (const Slot& span : spans)
        for (size_t lane = LaneOf(span.zMin), last = LaneOf(span.zMax); lane <= last; ++lane) slots[lanes[lane].end++] = span;
    for (size_t k = 0; k < used; ++k) {
        Lane& lane = lanes[k];
        Slot* first = slots.data() + lane.begin;
        Slot* last = slots.data() + lane.end;
        lane.byX = std::all_of(first, last, [](const Slot& span) { return std::isfinite(span.xMin) && std::isfinite(span.xMax); });
        if (!lane.byX) continue;
        std::sort(first, last, [](const Slot& a, const Slot& b) { return a.xMin < b.xMin; });
        float most = -kFarAway;
        for (Slot* span = first; span != last; ++span) span->xMaxSoFar = most = std::max(most, span->xMax);
    }
    valid = true;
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

float MonsterHitIndex::Distance(const Monster* monster, Vector3 pos, RangeType rangeType) {
    for (uint32_t k : m_candidates)
        if (m_entries[k].monster == monster) {
            ReadReach(m_entries[k]);
            return DistanceOf(m_entries[k], pos, rangeType);
        }
    return kFarAway;
}

// Every hit sample of every bullet: the lanes around the point, the kept bounds and points; no
// allocation.
void MonsterHitIndex::FindRange(const std::vector<std::shared_ptr<Monster>>& monsters, Vector3 pos, float range,
                                RangeType rangeType, std::span<FighterUnit* const> excludes, std::vector<Monster*>& out) {
    out.clear();
    m_candidates.clear();
    bool touching = false;
    const float margin = MarginOf(range, touching);
    const Lanes& lanes = LanesFor(monsters, touching);
    if (m_entries.empty()) return;
    const float z0 = pos.z - margin, z1 = pos.z + margin;
    // A monster reaching into several lanes is listed in each: taken once.
    const bool several = lanes.LaneOf(z0) != lanes.LaneOf(z1);
    ++m_stamp;
    lanes.Visit(pos.x - margin, pos.x + margin, z0, z1, [&](const Slot& span) {
        if (several) {
            if (m_stamps[span.entry] == m_stamp) return false;
            m_stamps[span.entry] = m_stamp;
        }
        m_candidates.push_back(span.entry);
        return false;
    });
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
