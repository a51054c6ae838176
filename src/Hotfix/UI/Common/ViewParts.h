// Small pieces the views share: a sub-view made on a named child of its parent's layout, and the
// switch of a bound element that may be missing (a missing child is named by the layout walk and
// switches nothing).
#pragma once

#include <memory>
#include <string_view>

#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"

namespace Hotfix {

// A new V added to `parent`'s sub-views and attached to its child `path`; nullptr without that
// child (nothing is added then).
template <class V>
V* AttachSubView(UIBaseView& parent, std::string_view path) {
    engine::GameObject* node = parent.Find(path);
    if (!node) return nullptr;
    V* view = parent.AddSubView(std::make_unique<V>());
    if (view) view->SetDisplayObject(node);
    return view;
}

inline void SetShown(const engine::Ref<engine::GameObject>& element, bool shown) {
    if (element) element->SetActive(shown);
}
// The element a bound component sits on.
template <class C>
void SetShown(const engine::Ref<C>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

}  // namespace Hotfix
