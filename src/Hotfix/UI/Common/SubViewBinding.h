// Sub-views bound to named children of their parent's layout: made, attached to the child and
// adopted by the parent in one call; and their binding rows as the parent's layout sees them (the
// child's path in front), for the layout walk.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"

namespace Hotfix {

// A new V on the child at `path` of `parent`, adopted as its sub-view; nullptr when the child is
// missing or the parent is disposed (the parent's binding table logs a missing child).
template <class V>
V* BindSubView(UIBaseView& parent, const std::string& path) {
    engine::GameObject* child = parent.Find(path);
    if (!child) return nullptr;
    auto view = std::make_unique<V>();
    if (!view->SetDisplayObject(child)) return nullptr;
    return parent.AddSubView(std::move(view));
}

// Appends the child at `path` (a rectangle) and the sub-view's rows under it.
inline void AppendSubViewRows(std::vector<BindingRow>& rows, const std::string& path, const std::vector<BindingRow>& sub) {
    rows.push_back({path, BindKind::Rect});
    for (const BindingRow& r : sub) rows.push_back({path + "/" + r.path, r.kind});
}

}  // namespace Hotfix
