/*
 * Resolves binding rows to components and words the errors when a row does not fit. Bind uses it
 * on a live view and logs, while CheckBindings collects messages for a bare layout instance.
 */
#include "Hotfix/UI/Common/ViewBinding.h"

#include "BaseLib/Utils/Logger.h"
#include "HotfixFramework/UIBase/UIBaseView.h"

namespace Hotfix {

const char* BindKindName(BindKind kind) {
    switch (kind) {
        case BindKind::Element: return "element";
        case BindKind::Image: return "image";
        case BindKind::Text: return "text";
        case BindKind::Rect: return "rectangle";
        case BindKind::Button: return "button";
    }
    return "?";
}

// The kind comes from the index of ViewBind's member variant, so enum and variant must keep one
// order: index 3 is both Rect and the RectTransform member.
engine::Object* ComponentOfKind(engine::GameObject* go, BindKind kind) {
    if (!go) return nullptr;
    switch (kind) {
        case BindKind::Element: return go;
        case BindKind::Image: return go->GetComponent<engine::Image>();
        case BindKind::Text: return go->GetComponent<engine::TextGraphic>();
        case BindKind::Rect:
            // The cast is unchecked, so IsRect has to be asked first.
            return go->transform()->IsRect() ? static_cast<engine::RectTransform*>(go->transform()) : nullptr;
        case BindKind::Button: return go->GetComponent<engine::Button>();
    }
    return nullptr;
}

std::vector<std::string> CheckBindings(engine::GameObject* root, const std::vector<BindingRow>& rows) {
    std::vector<std::string> broken;
    for (const BindingRow& row : rows) {
        // With a null root, each row is reported as a missing child.
        engine::Transform* t = root ? root->transform()->Find(row.path) : nullptr;
        engine::GameObject* go = t ? t->gameObject() : nullptr;
        if (!go)
            broken.push_back("no child \"" + row.path + "\"");
        else if (!ComponentOfKind(go, row.kind))
            broken.push_back("\"" + row.path + "\" is not a " + BindKindName(row.kind));
    }
    return broken;
}

namespace detail {

engine::GameObject* FindChild(const UIBaseView& view, std::string_view path) { return view.Find(path); }

bool ReportUnbound(const UIBaseView& view, std::string_view path, BindKind kind, bool childMissing) {
    BaseLib::Logger::LogError("ViewBinding => " + view.UIName() + ": " +
                              (childMissing ? "no child \"" + std::string(path) + "\""
                                            : "\"" + std::string(path) + "\" is not a " + BindKindName(kind)));
    // Bind assigns this result to its flag, so one broken row makes the whole answer false.
    return false;
}

}  // namespace detail

}  // namespace Hotfix
