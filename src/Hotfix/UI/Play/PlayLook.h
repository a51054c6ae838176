// What the plays of the scripted player share to look at the screen: driver paths of a view's
// children, whether a dialog is up (shown, with its layout, not closing), and whether a tap would
// reach an element now (shown, on screen, not covered), so that a play waits instead of making a
// move the driver would refuse.
#pragma once

#include <optional>
#include <string>

#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/UITestDriver.h"

namespace Hotfix::play {

// The driver path of `child` of the view (the view's own path for an empty child).
inline std::string PathIn(const UIBaseView& view, const std::string& child) {
    const std::string root = engine::UITestDriver::PathOf(view.DisplayObject());
    return child.empty() ? root : root + "/" + child;
}

// The dialog is shown, has its layout and is not closing.
inline bool Up(const AlertDialogView* dialog) {
    return dialog && dialog->IsShow() && dialog->DisplayObject() && !dialog->IsClosing() && !dialog->IsClosed();
}

// `dialog` as a D that is up, else nullptr.
template <class D>
D* UpAs(AlertDialogView* dialog) {
    auto* d = dynamic_cast<D*>(dialog);
    return Up(d) ? d : nullptr;
}

// The stacked dialog on top when it is a D that is up.
template <class D>
D* TopDialog() {
    return UpAs<D>(AlertDialogView::CurrentStacked());
}

// The listed (not stacked) dialog of class D that is up.
template <class D>
D* ListedDialog() {
    for (AlertDialogView* listed : AlertDialogView::ListDialogs())
        if (auto* d = dynamic_cast<D*>(listed); Up(d)) return d;
    return nullptr;
}

// The path when a tap would reach the element there now; nullopt while it is hidden or covered
// (the loading view fading out, a dialog popping in): the player waits for it.
inline std::optional<std::string> Tappable(const std::string& path) {
    const engine::GameObject* go = engine::UITestDriver::Find(path);
    if (!go || !go->ActiveInHierarchy()) return std::nullopt;
    const engine::UITestDriver probe{engine::UITestDriver::LookOnly{}};  // the player's input stays as it is
    if (!probe.WhyNotTappable(path).empty()) return std::nullopt;
    return path;
}

// A tap on `child` of the view, when a player could make it now.
inline std::optional<ScriptedPlayer::Move> TapOn(const UIBaseView& view, const std::string& child, const char* what) {
    if (!view.DisplayObject()) return std::nullopt;
    if (std::optional<std::string> path = Tappable(PathIn(view, child))) return ScriptedPlayer::Move{what, *path, {}};
    return std::nullopt;
}

}  // namespace Hotfix::play
