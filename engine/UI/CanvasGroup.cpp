/*
 * Combines the canvas groups found between an object and the top of its tree. The three static
 * queries share one upward walk over the transforms and read the groups afresh at each call, so a
 * changed alpha or raycast flag needs no notice. Interactability is also pushed down, by
 * refreshing the selectables below when it changes.
 */
#include "engine/UI/CanvasGroup.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/UINodeIndex.h"

namespace engine {

void CanvasGroup::OnEnable() { UINodeIndex::Add(this, UINodeIndex::Kind::Group, this); }
void CanvasGroup::OnDisable() { UINodeIndex::Remove(this, UINodeIndex::Kind::Group, this); }

// NaN is caught first and becomes 0, so it cannot spread through the product in GroupAlpha.
void CanvasGroup::SetAlpha(float alpha) { m_alpha = std::isnan(alpha) ? 0 : math::Clamp01(alpha); }

void CanvasGroup::SetInteractable(bool on) {
    if (m_interactable == on) return;
    m_interactable = on;
    if (gameObject())
        for (Selectable* s : gameObject()->GetComponentsInChildren<Selectable>(true)) s->RefreshState();
}

namespace {
// Visits enabled groups from the object upwards until f returns false. IgnoreParentGroups is
// tested after the visit, so such a group still counts itself and cuts off only those above.
template <class F>
void WalkGroups(const GameObject* go, F&& f) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->Parent()) {
        // One group per object counts (the first).
        CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (!g || !g->Enabled()) continue;
        if (!f(*g)) return;
        if (g->IgnoreParentGroups()) return;
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject* go) {
    float a = 1;
    WalkGroups(go, [&](const CanvasGroup& g) {
        // Alphas multiply: 0.5 inside 0.5 gives 0.25.
        a *= g.Alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) {
    bool ok = true;
    WalkGroups(go, [&](const CanvasGroup& g) {
        // One refusing group decides the answer, so the walk ends at the first false.
        ok = g.Interactable();
        return ok;
    });
    return ok;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject* go) {
    bool ok = true;
    WalkGroups(go, [&](const CanvasGroup& g) {
        ok = g.BlocksRaycasts();
        return ok;
    });
    return ok;
}

}  // namespace engine
