/*
 * Rebuilds the cached touch points of the heroes, with a box around them and a ranking by z that
 * let most contact questions be settled cheaply. Fill watches the transforms behind the points and
 * records the change counters, which Sync later compares to decide whether to fill again.
 */
#include "Game/Manager/HeroContactIndex.h"

#include <algorithm>
#include <cmath>

#include "Game/Unit/Hero.h"
#include "engine/Core/Transform.h"

namespace Game {

void HeroContactIndex::Watch(engine::Transform* t) {
    // Read once, so that it is clean: its next change then counts.
    t->Position();
    t->SetWatched(true);
    m_watched.emplace_back(t);
}

void HeroContactIndex::Fill(std::span<const std::shared_ptr<Hero>> heroes) {
    // Also stops watching the transforms of the previous fill, which may belong to heroes no
    // longer listed.
    Clear();
    for (const auto& hero : heroes) {
        Entry e;
        const auto hits = hero->HitTransforms();
        e.shielded = hero->ShieldCollider() != nullptr;
        e.point = hero->GetNearestHitPoint();
        bool anyHit = false;
        for (const auto& hit : hits) {
            if (engine::Transform* t = hit.Get()) {
                Watch(t);
                anyHit = true;
            }
        }
        if (!anyHit)
            if (engine::Transform* t = hero->UnitTransform.Get()) Watch(t);  // the point is the position
        m_entries.push_back(e);
    }
    m_anyShield = false;
    for (const Entry& e : m_entries) m_anyShield |= e.shielded;
    m_boxValid = !m_entries.empty();
    for (size_t i = 0; i < m_entries.size() && m_boxValid; ++i) {
        const Entry& e = m_entries[i];
        const engine::Vector3 p = e.point;
        // One shielded hero or one non-finite coordinate invalidates the whole box; MayTouch then
        // answers true and each hero is asked.
        if (e.shielded || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            m_boxValid = false;
        } else if (i == 0) {
            m_pointMin = m_pointMax = p;
        } else {
            m_pointMin = {std::min(m_pointMin.x, p.x), std::min(m_pointMin.y, p.y), std::min(m_pointMin.z, p.z)};
            m_pointMax = {std::max(m_pointMax.x, p.x), std::max(m_pointMax.y, p.y), std::max(m_pointMax.z, p.z)};
        }
    }
    // The ranks by z of the kept points (finite numbers here), by insertion: a few heroes.
    if (m_boxValid) {
        for (size_t i = 0; i < m_entries.size(); ++i) m_entries[i].byZ = static_cast<uint32_t>(i);
        for (size_t r = 1; r < m_entries.size(); ++r) {
            const uint32_t index = m_entries[r].byZ;
            const float z = m_entries[index].point.z;
            size_t k = r;
            // Only byZ moves; the entries stay in hero order. Heights 3, 1, 2 give byZ 1, 2, 0.
            // The strict comparison keeps equal heights in list order.
            for (; k > 0 && ZOfRank(k - 1) > z; --k) m_entries[k].byZ = m_entries[k - 1].byZ;
            m_entries[k].byZ = index;
        }
    }
    // Both counters are taken after all reads, so nothing counted during the fill makes the new
    // points look outdated.
    m_changes = engine::Transform::WatchedChanges();
    m_noted = s_noted;
    m_filled = true;
}

engine::Vector3 HeroContactIndex::ShieldedPoint(size_t i, Hero& hero) const {
    const Entry& e = m_entries[i];
    // The stored flag matters even if the shield is gone by now: the kept point was read with it
    // and may not be the hero's own.
    if (e.shielded || hero.ShieldCollider()) return hero.GetNearestHitPoint();
    return e.point;
}

void HeroContactIndex::Clear() {
    for (const auto& ref : m_watched)
        if (engine::Transform* t = ref.Get()) t->SetWatched(false);
    m_watched.clear();
    m_entries.clear();
    m_filled = false;
    m_boxValid = false;
    m_anyShield = false;
}

}  // namespace Game
