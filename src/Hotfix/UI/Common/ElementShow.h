// Showing and hiding bound children: a view's handles may be empty (a child the layout lacks, an
// element given back to its pool), and switching such a child does nothing.
#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"

namespace Hotfix {

inline void ShowElement(const engine::Ref<engine::GameObject>& go, bool show) {
    if (go) go->SetActive(show);
}

// The object a bound component sits on.
template <class C>
void ShowElement(const engine::Ref<C>& component, bool show) {
    if (component) component->gameObject()->SetActive(show);
}

}  // namespace Hotfix
