#include "Game/Manager/HeroContactIndex.h"

#include "Game/Unit/Hero.h"
#include "engine/Core/Transform.h"

namespace Game {

bool HeroContactIndex::Current(std::span<const std::shared_ptr<Hero>> heroes) const {
    if (!m_filled || m_changes != engine::Transform::WatchedChanges() || m_entries.size() != heroes.size()) return false;
    for (size_t i = 0; i < heroes.size(); ++i) {
        const Entry& e = m_entries[i];
        const auto hits = heroes[i]->HitTransforms();
        if (e.hero != heroes[i].get() || e.hits != hits.data() || e.hitCount != hits.size()) return false;
    }
    return true;
}

void HeroContactIndex::Sync(std::span<const std::shared_ptr<Hero>> heroes) {
    if (!Current(heroes)) Fill(heroes);
}

void HeroContactIndex::Watch(engine::Transform* t) {
    // Read once, so that it is clean: its next change then counts.
    t->Position();
    t->SetWatched(true);
    m_watched.emplace_back(t);
}

void HeroContactIndex::Fill(std::span<const std::shared_ptr<Hero>> heroes) {
    Clear();
    for (const auto& hero : heroes) {
        Entry e;
        e.hero = hero.get();
        const auto hits = hero->HitTransforms();
        e.hits = hits.data();
        e.hitCount = hits.size();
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
    m_changes = engine::Transform::WatchedChanges();
    m_filled = true;
}

engine::Vector3 HeroContactIndex::Point(size_t i, Hero& hero) const {
    const Entry& e = m_entries[i];
    if (e.shielded || hero.ShieldCollider()) return hero.GetNearestHitPoint();
    return e.point;
}

void HeroContactIndex::Clear() {
    for (const auto& ref : m_watched)
        if (engine::Transform* t = ref.Get()) t->SetWatched(false);
    m_watched.clear();
    m_entries.clear();
    m_filled = false;
}

}  // namespace Game
