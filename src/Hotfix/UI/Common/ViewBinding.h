// The child bindings of a view as data: each view states once, in a table at the top of its class,
// the child paths it binds, the kind of element each must be and the member that receives it, and
// its ParseComponent binds from that table. The same table, reduced to (path, kind) rows, is what
// the screens' view registry (ScreenViews) hands to the test that walks every view against the
// layout it loads, so a renamed or retyped child fails a test instead of a player.
//
// What callers rely on:
// - Bind fills every member of the table it can and leaves the others empty; it answers false and
//   logs one error per missing child or missing component, naming the view's layout and the path.
//   A view keeps working with the children it found (a missing button wires nothing).
// - Members are engine::Ref handles: a layout given back to its pool or destroyed leaves them empty,
//   never dangling.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Core/RectTransform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/TextGraphic.h"
#include "HotfixFramework/UIBase/UIBaseView.h"

namespace Hotfix {

// What a bound child must carry: a plain element (any object), an image, a text (plain or rich), a
// rectangle or a button.
enum class BindKind { Element, Image, Text, Rect, Button };

const char* BindKindName(BindKind kind);

// One row as the layout walk sees it.
struct BindingRow {
    std::string path;
    BindKind kind;
};

// The component a kind names on an object; nullptr when it has none (an element: the object itself).
engine::Object* ComponentOfKind(engine::GameObject* go, BindKind kind);

// Checks the rows against a layout instance rooted at `root`; one message per broken row (empty when
// every row binds).
std::vector<std::string> CheckBindings(engine::GameObject* root, const std::vector<BindingRow>& rows);

template <class V>
struct ViewBind {
    using Member = std::variant<engine::Ref<engine::GameObject> V::*, engine::Ref<engine::Image> V::*,
                                engine::Ref<engine::TextGraphic> V::*, engine::Ref<engine::RectTransform> V::*,
                                engine::Ref<engine::Button> V::*>;
    const char* path;
    Member member;

    BindKind Kind() const { return static_cast<BindKind>(member.index()); }
};

namespace detail {
// Logs the broken binding; always false.
bool ReportUnbound(const UIBaseView& view, std::string_view path, BindKind kind, bool childMissing);
engine::GameObject* FindChild(const UIBaseView& view, std::string_view path);
}  // namespace detail

// The rows of a view's table, for the registry.
template <class V, size_t N>
std::vector<BindingRow> RowsOf(const ViewBind<V> (&table)[N]) {
    std::vector<BindingRow> rows;
    rows.reserve(N);
    for (const ViewBind<V>& b : table) rows.push_back({b.path, b.Kind()});
    return rows;
}

// Binds every row of the table on `view`; false when a row could not be bound (logged).
template <class V, size_t N>
bool Bind(V& view, const ViewBind<V> (&table)[N]) {
    bool all = true;
    for (const ViewBind<V>& b : table) {
        engine::GameObject* go = detail::FindChild(view, b.path);
        engine::Object* component = go ? ComponentOfKind(go, b.Kind()) : nullptr;
        if (!component) {
            all = detail::ReportUnbound(view, b.path, b.Kind(), go == nullptr);
            continue;
        }
        std::visit(
            [&](auto V::*member) {
                using RefT = std::remove_reference_t<decltype(view.*member)>;
                using T = std::remove_pointer_t<decltype(std::declval<RefT>().Get())>;
                view.*member = RefT(dynamic_cast<T*>(component));
            },
            b.member);
    }
    return all;
}

// A sub-view of `parent` bound to the child at `path`: made, adopted by the parent and attached;
// nullptr when the child is missing (the binding table's walk names it).
template <class V>
V* AttachSubView(UIBaseView& parent, std::string_view path) {
    engine::GameObject* child = detail::FindChild(parent, path);
    if (!child) return nullptr;
    V* view = parent.AddSubView(std::make_unique<V>());
    if (view) view->SetDisplayObject(child);
    return view;
}

// A view of class V on a new copy of a hidden template's object under `parent`, at unit scale and
// no rotation, not yet shown; nullptr when the template has no object or the copy cannot be made.
template <class V>
std::unique_ptr<V> CopyOfTemplate(const UIBaseView& tmpl, engine::Transform* parent) {
    engine::GameObject* source = tmpl.DisplayObject();
    if (!source || !parent) return nullptr;
    engine::GameObject* copy = engine::Instantiate(source, parent);
    if (!copy) return nullptr;
    copy->transform()->SetLocalScale(engine::Vector3::One());
    copy->transform()->SetLocalRotation(engine::Quaternion::Identity());
    auto view = std::make_unique<V>();
    if (!view->SetDisplayObject(copy)) return nullptr;
    return view;
}

}  // namespace Hotfix
