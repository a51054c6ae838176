// The point of each listed hero that a monster's body touches (its nearest hit point from the
// origin), for the contact question every monster asks in every tick. The points are read once and
// kept while nothing they were read from changes: the hit point nodes and the unit node are watched
// transforms (a move, a new parent or a destruction there or above counts a change); the list of
// heroes, a hero's list of hit point nodes and a hero's shield count their changes in NoteChange
// (the battle notes each change of its list, a hero each new model and its dispose); and a hero with
// a shield is always asked directly (its shield's bounds may answer instead). A point it gives is
// therefore the one the hero would compute, bit for bit, and the usual question finds the points
// current with a few compares.
//
// Main thread only. Allocates nothing once its buffers have grown to the battle's heroes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Math.h"

namespace Game {

class Hero;

// The bounds grown by far more than the contact test's tolerance (a point counts as touching within
// about 1e-5 of the box): a point outside them on one axis is not in the bounds, whatever the
// rounding of the corners, so the exact test need not be asked. A box with a negative or NaN extent,
// or a NaN corner or point, is never apart (the exact test answers).
class ClearlyApart {
public:
    explicit ClearlyApart(const engine::Bounds& bounds) {
        const engine::Vector3 e = bounds.extents;
        if (!(e.x >= 0 && e.y >= 0 && e.z >= 0)) return;
        constexpr float kMargin = 1e-3f;
        const engine::Vector3 lo = bounds.Min(), hi = bounds.Max();
        m_lo = engine::Vector3(lo.x - kMargin, lo.y - kMargin, lo.z - kMargin);
        m_hi = engine::Vector3(hi.x + kMargin, hi.y + kMargin, hi.z + kMargin);
    }
    // z first: the heroes stand one to a lane, across z, so most are apart in z.
    bool operator()(engine::Vector3 p) const {
        return p.z < m_lo.z || p.z > m_hi.z || p.x < m_lo.x || p.x > m_hi.x || p.y < m_lo.y || p.y > m_hi.y;
    }
    // The heights (z) a point not apart lies within (NaN for a box with a negative or NaN extent).
    float LoZ() const { return m_lo.z; }
    float HiZ() const { return m_hi.z; }
    // The box from `min` to `max` lies wholly apart on one axis.
    bool Apart(engine::Vector3 min, engine::Vector3 max) const {
        return max.x < m_lo.x || min.x > m_hi.x || max.y < m_lo.y || min.y > m_hi.y || max.z < m_lo.z || min.z > m_hi.z;
    }

private:
    static constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    engine::Vector3 m_lo{kNaN, kNaN, kNaN};
    engine::Vector3 m_hi{kNaN, kNaN, kNaN};
};

class HeroContactIndex {
public:
    // Makes the points of `heroes` current (read again only after a change); call before Point and
    // MayTouch. Whether a hero had a shield when its point was read is noted then (a shield that
    // comes later comes with a new model, a noted change): without, Point and MayTouch answer from
    // the kept points alone.
    void Sync(std::span<const std::shared_ptr<Hero>> heroes) {
        if (!Current(heroes)) Fill(heroes);
    }
    // Counts a change of the battle's list of heroes, of a hero's list of hit point nodes or of a
    // hero's shield, for every index: each place that makes one calls this.
    static void NoteChange() { ++s_noted; }
    // The touching point of heroes[i] of the last Sync, as its GetNearestHitPoint() gives it now
    // (for heroes unchanged since that Sync).
    engine::Vector3 Point(size_t i, Hero& hero) const {
        return m_anyShield ? ShieldedPoint(i, hero) : m_entries[i].point;
    }
    // False only when no point of the heroes of the last Sync can lie in the bounds `box` was made
    // of: no hero had a shield, and the box around the kept points is clearly apart from them. True
    // otherwise, when each hero must be asked. Reads nothing else. Every monster asks this every
    // step: inline.
    bool MayTouch(const ClearlyApart& box) const { return !m_boxValid || m_anyShield || !box.Apart(m_pointMin, m_pointMax); }
    // The indices [from, to) of the heroes of the last Sync to ask: the point of every hero outside
    // them is clearly apart from `box` in z. All of them unless every kept point is a finite number,
    // no hero had a shield and the box's heights are numbers. Inline, as MayTouch.
    void Narrow(const ClearlyApart& box, size_t& from, size_t& to) const;
    // Forgets every point and stops watching.
    void Clear();

private:
    struct Entry {
        engine::Vector3 point;
        bool shielded = false;  // read with a shield: not kept
        // The index of the hero whose point has this entry's rank by z (lowest first), while the
        // box around the points is valid.
        uint32_t byZ = 0;
    };
    float ZOfRank(size_t rank) const { return m_entries[m_entries[rank].byZ].point.z; }
    // Nothing read changed since the last Fill: no noted change, no change of a watched node, and
    // the same number of heroes (a list that changed without a note still shows in most cases).
    bool Current(std::span<const std::shared_ptr<Hero>> heroes) const {
        return m_filled && m_noted == s_noted && m_changes == engine::Transform::WatchedChanges() &&
               m_entries.size() == heroes.size();
    }
    void Fill(std::span<const std::shared_ptr<Hero>> heroes);
    // Point while a hero has or had a shield: a hero with one, or whose point was read with one, is asked.
    engine::Vector3 ShieldedPoint(size_t i, Hero& hero) const;
    void Watch(engine::Transform* t);

    std::vector<Entry> m_entries;
    std::vector<engine::Ref<engine::Transform>> m_watched;
    // The box around every kept point; valid when each entry's point is kept and finite.
    engine::Vector3 m_pointMin;
    engine::Vector3 m_pointMax;
    bool m_boxValid = false;
    bool m_anyShield = false;  // as of the last Sync: a hero had a shield, or a point was read with one
    uint64_t m_changes = 0;
    uint64_t m_noted = 0;
    bool m_filled = false;

    static inline uint64_t s_noted = 0;
};

// The points ranked by z: the first rank not below the box, then every rank up to its top; the
// heroes to ask lie between the least and the greatest index met (usually one: the heroes stand one
// to a lane across z). The ones in between that are apart are refused by the test that follows.
inline void HeroContactIndex::Narrow(const ClearlyApart& box, size_t& from, size_t& to) const {
    from = 0;
    to = m_entries.size();
    const float lo = box.LoZ(), hi = box.HiZ();
    if (!m_boxValid || m_anyShield || !(lo <= hi)) return;
    // The entries in rank order name the heroes by z: the first not below the box.
    size_t rank = static_cast<size_t>(
        std::partition_point(m_entries.begin(), m_entries.end(),
                             [this, lo](const Entry& ranked) { return m_entries[ranked.byZ].point.z < lo; }) -
        m_entries.begin());
    size_t least = m_entries.size(), greatest = 0;
    for (; rank < m_entries.size() && !(ZOfRank(rank) > hi); ++rank) {
        const size_t i = m_entries[rank].byZ;
        least = std::min(least, i);
        greatest = std::max(greatest, i);
    }
    if (least == m_entries.size()) {
        to = 0;
        return;
    }
    from = least;
    to = greatest + 1;
}

}  // namespace Game
