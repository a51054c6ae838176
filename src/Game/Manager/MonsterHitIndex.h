// The monsters of the bullet phase of a battle step, indexed by lane: the hit samples of the bullets
// ask for the monsters at a point, or within a radius of it, many times a step, and a monster can
// only answer for the heights (z) its body, shield and hit points span. The index keeps, for each
// live monster, the world bounds of its body and shield, its hit points and its position as they
// are when it is built, and files the monsters into lanes of one unit along z; a query looks only at
// the lanes around its point, and there only at the monsters whose x and z spans can reach it, and
// answers exactly what a walk of every monster would, in the same order (last listed first).
//
// A touching query (the bullets' own contact test) takes only monsters whose body or shield holds
// its point: it has lanes of its own, of those bounds alone, built first. The hit points and
// positions, and the lanes of everything a monster can reach, are read only once a wider query (or
// the distance of a found monster) needs them.
//
// It is valid only while nothing moves a monster: the battle manager opens it around the walk of
// the bullets (monsters walk in their own step and in the trees' tick, never in a bullet's), builds
// it at the first query and drops it whenever the monster list changes. Hit points change nothing
// it keeps: whether a monster is alive or excluded is asked at query time.
//
// Main thread only. Building and querying allocate nothing once the buffers have grown to the
// battle's size.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Game/Data/RangeType.h"
#include "engine/Math/Math.h"

namespace Game {

class FighterUnit;
class Monster;

class MonsterHitIndex {
public:
    static constexpr float kLaneWidth = 1.0f;
    static constexpr size_t kMaxLanes = 256;

    // Open for queries until Close; built on the first query.
    void Open() {
        m_open = true;
        Invalidate();
    }
    void Close() {
        m_open = false;
        Invalidate();
    }
    // The monster list changed: built again at the next query.
    void Invalidate() {
        m_built = false;
        m_reachBuilt = false;
    }
    bool IsOpen() const { return m_open; }

    // The monsters that FindRangeMonsters would answer for (pos, range) below a boss range of 20,
    // last-listed first, into `out`; `monsters` is the battle's list. The same tests as the walk,
    // on the kept bounds and points.
    void FindRange(const std::vector<std::shared_ptr<Monster>>& monsters, engine::Vector3 pos, float range,
                   RangeType rangeType, std::span<FighterUnit* const> excludes, std::vector<Monster*>& out);
    // False when FindRange (pos, range) below a boss range of 20 would answer nothing, whatever the
    // range type and excludes, at every point of the box from `lo` to `hi` (x and z); true when it may
    // answer something at one of them.
    bool MayReach(const std::vector<std::shared_ptr<Monster>>& monsters, engine::Vector3 lo, engine::Vector3 hi, float range);
    // GetFightUnitDistance of a monster found by the last FindRange (kFarAway for another unit).
    float Distance(const Monster* monster, engine::Vector3 pos, RangeType rangeType);

    static constexpr float kFarAway = 3.4028235e38f;

private:
    struct Entry {
        Monster* monster = nullptr;
        engine::Bounds body;
        engine::Bounds shield;
        engine::Vector3 pos;
        uint32_t firstPoint = 0;
        uint32_t points = 0;
        bool hasBody = false;
        bool hasShield = false;
        bool boss = false;
        bool reachRead = false;  // pos and hit points read
    };
    // What a query scans in a lane: an entry's reach, without touching the entry itself.
    struct Slot {
        uint32_t entry = 0;
        float xMin = 0, xMax = 0, zMin = 0, zMax = 0;
        float xMaxSoFar = 0;  // in a lane by x: the largest xMax up to this slot
    };
    // The reaches in a lane, by xMin (a query looks only at the slots between the first whose
    // xMaxSoFar reaches its point and the last that starts before it), or unsorted where a reach
    // is not a finite number.
    struct Lane {
        uint32_t begin = 0, end = 0;  // its slots in Lanes::slots
        bool byX = false;
    };
    // Reaches filed into lanes along z, the slots of all lanes in one array, lane after lane.
    struct Lanes {
        float zBase = 0;
        float width = kLaneWidth;
        // 1 / width: the width is a power of two (kLaneWidth doubled), so a multiplication by it
        // gives the bits of the division; 0 for an infinite width, the same as dividing by it.
        float perWidth = 1.0f / kLaneWidth;
        std::vector<Lane> lanes;
        std::vector<Slot> slots;
        size_t used = 0;
        float lastLane = 0;  // used - 1, as a float (the bound LaneOf compares with)
        // The spans of the last Fill: the same spans again (monsters that stood still) leave the
        // lanes as they are.
        std::vector<Slot> filled;
        static constexpr size_t kMinFilled = 256;
        bool valid = false;
        void Fill(const std::vector<Slot>& spans);
        size_t LaneOf(float z) const;
        // Each slot whose reach meets [x0, x1] x [z0, z1], in the lanes that box covers (a slot
        // filed in several lanes comes once for each); stops when `take` answers true.
        template <typename Take>
        [[gnu::always_inline]] void Visit(float x0, float x1, float z0, float z1, Take&& take) const;
    };
    void Build(const std::vector<std::shared_ptr<Monster>>& monsters);
    void BuildReach();
    void ReadReach(Entry& e);
    // The lanes a query for this range looks in (built as needed).
    const Lanes& LanesFor(const std::vector<std::shared_ptr<Monster>>& monsters, bool touching);
    bool InBody(const Entry& e, engine::Vector3 pos) const;
    engine::Vector3 NearestHitPoint(const Entry& e, engine::Vector3 pos) const;
    float DistanceOf(const Entry& e, engine::Vector3 pos, RangeType rangeType) const;
    // How far beyond a reach a query for `range` looks: the tests FindRange makes take nothing further.
    static float MarginOf(float range, bool& touching);
    static constexpr float kTouchRange = 0.2f;
    // Beyond the containment tolerance of the bounds tests (1e-5).
    static constexpr float kSlack = 0.001f;

    bool m_open = false;
    bool m_built = false;       // entries with body and shield, and the touch lanes
    bool m_reachBuilt = false;  // every entry's pos and hit points, and the reach lanes
    uint32_t m_stamp = 0;
    std::vector<Entry> m_entries;
    std::vector<engine::Vector3> m_points;
    std::vector<Slot> m_spans;  // scratch of the lane filling
    std::vector<uint32_t> m_stamps;  // by entry: the query that took it last
    Lanes m_touchLanes;  // body, or shield where there is one: all a touching query can take
    Lanes m_reachLanes;  // body, shield, hit points and position
    std::vector<uint32_t> m_candidates;  // what the last FindRange took
};

// The bullets' sampling asks MayReach for every bullet in every step: the way there is inline.

inline float MonsterHitIndex::MarginOf(float range, bool& touching) {
    touching = std::fabs(range - kTouchRange) <= 0.001f;
    return (touching ? 0.0f : range + 0.1f) + kSlack;
}

// Below the last lane the quotient lies in [0, kMaxLanes - 1): its truncation to int32 is the same
// whole number as to size_t, without the unsigned conversion's range test.
inline size_t MonsterHitIndex::Lanes::LaneOf(float z) const {
    if (!(z > zBase) || used == 0) return 0;
    const float lane = (z - zBase) * perWidth;
    if (!(lane < lastLane)) return used - 1;
    return static_cast<size_t>(static_cast<int32_t>(lane));
}

// Inline into its two callers: each bullet's step asks it once.
template <typename Take>
[[gnu::always_inline]] inline void MonsterHitIndex::Lanes::Visit(float x0, float x1, float z0, float z1, Take&& take) const {
    if (used == 0 || z1 < zBase) return;
    for (size_t k = LaneOf(z0), last = LaneOf(z1); k <= last; ++k) {
        const Lane& lane = lanes[k];
        const Slot* from = slots.data() + lane.begin;
        const Slot* to = slots.data() + lane.end;
        if (from == to) continue;
        if (lane.byX) {
            // Bullets mostly fly in front of every monster of a lane.
            if (x1 < from->xMin || to[-1].xMaxSoFar < x0) continue;
            // Before `from` every reach ends before x0, from `to` on every one starts after x1: the
            // test below would refuse them all.
            from = std::partition_point(from, to, [x0](const Slot& s) { return s.xMaxSoFar < x0; });
            to = std::partition_point(from, to, [x1](const Slot& s) { return !(x1 < s.xMin); });
        }
        for (const Slot* it = from; it != to; ++it)
            if (!(it->zMax < z0 || it->zMin > z1 || it->xMax < x0 || it->xMin > x1) && take(*it)) return;
    }
}

inline const MonsterHitIndex::Lanes& MonsterHitIndex::LanesFor(const std::vector<std::shared_ptr<Monster>>& monsters,
                                                        bool touching) {
    if (!m_built) Build(monsters);
    if (touching) return m_touchLanes;
    if (!m_reachBuilt) BuildReach();
    return m_reachLanes;
}

// The box widened by the margin takes in the widened square of each of its points (a - m and a + m
// are monotonic in a), so a reach that FindRange would look at for one of them meets it.
inline bool MonsterHitIndex::MayReach(const std::vector<std::shared_ptr<Monster>>& monsters, engine::Vector3 lo, engine::Vector3 hi,
                                      float range) {
    bool touching = false;
    const float margin = MarginOf(range, touching);
    bool any = false;
    LanesFor(monsters, touching).Visit(lo.x - margin, hi.x + margin, lo.z - margin, hi.z + margin, [&any](const Slot&) {
        any = true;
        return true;
    });
    return any;
}

}  // namespace Game
