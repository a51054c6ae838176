// The base of every dialog. A dialog is launched rather than opened: the launch loads its layout,
// places it under the dialog root of its kind, puts a translucent mask behind it, plays its opening
// sound and a pop-in, and registers it with the class-wide bookkeeping. Dialogs are single-use:
// every launch constructs a new one (held by std::shared_ptr), closing disposes it.
//
// Bookkeeping: stacked dialogs (InStack, the default) have one current dialog; launching another
// hides the current one and pushes it on the stack of hidden dialogs, and closing the current one
// brings the most recently hidden back (shown again with its launch arguments). Listed dialogs
// (InStack false) show beside everything, in launch order.
//
// What callers may rely on:
// - Every open dialog is reachable by CloseAll: the current stacked one, the hidden ones, the
//   listed ones. A stacked dialog launched while the current one is closing completes that close
//   at once; the dialog that close brings back is hidden again under the new one, not lost.
// - Closing a hidden stacked dialog takes it off the stack; only the current one hands over.
// - A dialog closed while its layout loads gives the loaded object back; it is never shown.
// - A dialog closes once: a second close does nothing, and its mask goes back to the pool once.
//   A closed dialog object lives until the next frame, so the handler that closed it may go on.
// - A deferred close (DialogOut with ShowAni) happens at the next tween update; the dialog counts
//   as closing until then.
// Main thread only; the layout load resumes on the main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "HotfixFramework/UIBase/UIBaseView.h"
#include "HotfixFramework/UIDialog/AlertType.h"
#include "engine/Core/Object.h"
#include "engine/Routines/Task.h"
#include "engine/Tweens/TweenSequence.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Hotfix {

class AlertDialogView : public UIBaseView, public std::enable_shared_from_this<AlertDialogView> {
public:
    static constexpr const char* kMaskName = "DialogMask";
    static constexpr const char* kMaskLayout = "System/DialogMask";

    explicit AlertDialogView(std::string uiName) : UIBaseView(std::move(uiName)) {}

    static void Launch(std::shared_ptr<AlertDialogView> view, engine::Args args);
    void CloseAlert() { DialogOut(); }
    // Closes the dialog; deferred by one tween update when ShowAni is true.
    void DialogOut();
    // Closes the dialog at once.
    void DoCloseAlert();
    // A deferred close pending: close now and answer true.
    bool CheckClosing();
    static void CloseAll();
    static bool HasAnyDialogShow();
    static bool HasInStack(const AlertDialogView* view);
    engine::CanvasGroup* GetCanvasGroup();
    static void InitRoot(engine::RectTransform* alertRoot, engine::RectTransform* systemAlertRoot);

    bool IsClosing() const { return _closeTw.IsActive(); }
    bool IsClosed() const { return m_closed; }

    virtual bool HasDialogMask() { return true; }
    virtual std::string OpenSound() { return "ui/window_open"; }
    virtual std::string CloseSound() { return "ui/window_close"; }
    virtual bool DestroyAfterClose() { return false; }
    virtual bool CacheResource() { return true; }
    virtual AlertType GetAlertType() { return AlertType::Normal; }
    virtual bool InStack() { return true; }
    virtual bool ShowAni() { return true; }

    // The bookkeeping as it stands (tests and diagnostics).
    static AlertDialogView* CurrentStacked();
    static std::vector<AlertDialogView*> StackDialogs();  // bottom first
    static std::vector<AlertDialogView*> ListDialogs();
    static size_t FreeMaskCount();
    static void ResetForTests();

protected:
    virtual void OnDestroy() {}

private:
    engine::Task<> ShowAlertView(engine::Args args);
    void AddMask();
    void CollectMask();
    void DialogIn();
    static void OnAlertClose(AlertDialogView* view);

    engine::Ref<engine::GameObject> _mask;
    engine::TweenSequence _closeTw;
    bool m_closed = false;
};

}  // namespace Hotfix
