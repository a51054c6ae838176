/*
 * Opens and closes dialogs and decides which stacked one is current. Launch registers a dialog
 * before its layout loads, either as the current stacked dialog, which covers the previous one, or
 * in a plain list where several can be open together. ShowAlertView then loads, parents, masks and
 * shows it. A close ends in DoCloseAlert, which returns the mask and the object, disposes the view
 * and lets OnAlertClose bring back the dialog underneath. The bookkeeping shares ownership, so a
 * registered dialog stays alive without its caller.
 */
#include "HotfixFramework/UIDialog/AlertDialogView.h"

#include <algorithm>

#include "BaseLib/ResLoader/ResPathUtils.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Sound/SoundManager.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "engine/Content/TemplateAsset.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/CanvasGroup.h"

namespace Hotfix {

namespace {

// The current stacked dialog is in _stackShowView and the ones it covers are in StackDialogs.
// After launching A, B and C on the stack, C is current and StackDialogs is [A, B]. _maskStack
// holds masks not in use, as references that can go empty.
struct Bookkeeping {
    std::vector<std::shared_ptr<AlertDialogView>> StackDialogs;  // top at the back
    std::vector<std::shared_ptr<AlertDialogView>> ListDialogs;
    engine::Ref<engine::RectTransform> _alertRoot;
    engine::Ref<engine::RectTransform> _systemAlertRoot;
    std::shared_ptr<AlertDialogView> _stackShowView;
    std::vector<engine::Ref<engine::GameObject>> _maskStack;
};

Bookkeeping& S() {
    static Bookkeeping s;
    return s;
}

void PlayUISound(const std::string& name) {
    if (!name.empty()) SoundManager::Instance().PlaySound(name, false, false);
}

// The coroutine's own copy of the pointer is what keeps the dialog; when it is the last one, the
// dialog is destroyed here after the wait.
engine::Task<> KeepUntilNextFrame(std::shared_ptr<AlertDialogView> dialog) {
    co_await engine::NextFrame();
    dialog.reset();
}

// A new mask from the layout "System/DialogMask"; nullptr (logged) when the layout is missing.
engine::GameObject* MakeMask() {
    const std::string path = BaseLib::ResPathUtils::GetUILayoutPath(AlertDialogView::kMaskLayout);
    std::shared_ptr<engine::TemplateAsset> layout = BaseLib::ResourceManager::LoadAssetSync<engine::TemplateAsset>(path);
    if (!layout) {
        BaseLib::Logger::LogError(std::string("AlertDialogView => the layout \"") + AlertDialogView::kMaskLayout +
                                  "\" is missing: dialogs show without a mask");
        return nullptr;
    }
    engine::GameObject* mask = layout->Instantiate();
    BaseLib::ResourceManager::UnloadRes(path, false);  // the mask is a copy; the layout is not kept
    if (!mask) return nullptr;
    mask->SetName(AlertDialogView::kMaskName);
    UIExtensions::ChangeLayer(mask->transform(), "UI");
    return mask;
}

}  // namespace

void AlertDialogView::Launch(std::shared_ptr<AlertDialogView> view, engine::Args args) {
    if (!view || view->IsClosed()) return;
    Bookkeeping& s = S();
    // Kept for later: a dialog that comes back from the stack is shown with _data, not with the
    // arguments of that call.
    view->_data = args;
    if (view->InStack()) {
        if (std::shared_ptr<AlertDialogView> current = s._stackShowView; current && current != view) {
            if (current->IsClosing()) {
                // With A covered and B closing, launching C first finishes B, which makes A
                // current again; A is then pushed and hidden under C. Hence the second read of
                // _stackShowView.
                current->DoCloseAlert();  // may bring back the top of the stack
                current = s._stackShowView;
            }
            if (current && current != view) {
                // Pushed before it is hidden, so its own Hide can tell it is only covered.
                s.StackDialogs.push_back(current);
                current->Hide(true);
            }
        }
        s._stackShowView = view;
    } else {
        s.ListDialogs.push_back(view);
    }
    // Played here and not in ShowAlertView, so a dialog coming back from the stack makes no
    // opening sound.
    PlayUISound(view->OpenSound());
    engine::Fire(view->ShowAlertView(std::move(args)));
}

engine::Task<> AlertDialogView::ShowAlertView(engine::Args args) {
    std::shared_ptr<AlertDialogView> self = shared_from_this();  // alive while the layout loads
    if (!DisplayObject()) {
        engine::GameObject* obj = nullptr;
        if (CacheResource()) {
            obj = co_await BaseLib::ResourceManager::ConstructUIAsync(UIName());
        } else {
            const std::string path = BaseLib::ResPathUtils::GetUILayoutPath(UIName());
            std::shared_ptr<engine::TemplateAsset> layout =
                co_await BaseLib::ResourceManager::LoadAssetAsync<engine::TemplateAsset>(path);
            if (layout) obj = layout->Instantiate();
            BaseLib::ResourceManager::UnloadRes(path, false);
        }
        if (IsDisposed()) {
            // Closed while loading: the object goes back and the dialog is never shown.
            BaseLib::ResourceManager::CollectObj(obj, DestroyAfterClose());
            co_return;
        }
        if (!SetDisplayObject(obj)) co_return;  // logged; the dialog stays registered until closed
        SetParent(GetAlertType() == AlertType::Normal ? S()._alertRoot.Get() : S()._systemAlertRoot.Get());
        // SetDisplayObject empties _data when it carries out a pending show, so the arguments are
        // stored again for the Show below and for later returns.
        _data = args;
        if (HasInStack(this)) {
            // Covered by a later dialog during the load: it stays hidden until it comes back.
            Hide(true);
            co_return;
        }
    }
    if (HasDialogMask()) AddMask();
    Show(_data);
    DialogIn();
}

// Does nothing for a dialog that still has its mask, such as one coming back from the stack. The
// mask is a child of the root, so it is hidden and shown together with the dialog.
void AlertDialogView::AddMask() {
    if (_mask || !RootRect()) return;
    std::vector<engine::Ref<engine::GameObject>>& pool = S()._maskStack;
    engine::GameObject* mask = nullptr;
    while (!mask && !pool.empty()) {
        mask = pool.back().Get();  // a mask lost with a scene is skipped
        pool.pop_back();
    }
    if (!mask) mask = MakeMask();
    if (!mask) return;
    mask->SetActive(true);
    mask->transform()->SetParent(RootRect(), false);
    mask->transform()->SetAsFirstSibling();  // behind the dialog's content
    mask->transform()->SetLocalScale(engine::Vector3::One());
    mask->transform()->SetLocalPosition({0, 0, 0});
    _mask = mask;
}

void AlertDialogView::CollectMask() {
    engine::GameObject* mask = _mask.Get();
    _mask.Reset();  // pooled once, however often the dialog is collected
    if (!mask) return;
    mask->SetActive(false);
    mask->transform()->SetParent(nullptr, false);
    engine::DontDestroyOnLoad(mask);
    S()._maskStack.emplace_back(mask);
}

void AlertDialogView::DialogIn() {
    engine::RectTransform* root = RootRect();
    if (!ShowAni() || !root) return;
    // Starts from full size, in case an earlier run was cut off midway. The pulse is a 0.05 pause,
    // 0.1 up to 1.05 and 0.1 back: 0.25 in all.
    root->SetLocalScale(engine::Vector3::One());
    engine::TweenSequence seq = engine::Tweens::Sequence();
    seq.SetUpdate(true).LinkTo(*root);
    seq.AppendInterval(0.05f);
    seq.Append(engine::TransformTweens::Scale(root, {1.05f, 1.05f, 1.05f}, 0.1f));
    seq.Append(engine::TransformTweens::Scale(root, engine::Vector3::One(), 0.1f));
}

void AlertDialogView::DialogOut() {
    if (m_closed) return;
    if (!ShowAni()) {
        DoCloseAlert();
        return;
    }
    if (IsClosing()) return;
    std::weak_ptr<AlertDialogView> weak = weak_from_this();
    _closeTw = engine::Tweens::Sequence();
    _closeTw.SetUpdate(true);
    _closeTw.AppendCallback([weak] {
        std::shared_ptr<AlertDialogView> self = weak.lock();
        if (!self) return;
        // Forgotten before the close, so DoCloseAlert does not kill the sequence whose callback is
        // running.
        self->_closeTw = {};
        if (self->RootRect() && !self->m_closed) self->DoCloseAlert();
    });
}

// Carries out a close that is under way at once and returns true; false means no close was waiting
// and nothing changed.
bool AlertDialogView::CheckClosing() {
    if (!IsClosing()) return false;
    DoCloseAlert();
    return true;
}

void AlertDialogView::DoCloseAlert() {
    if (m_closed) return;
    // Raised first: Dispose can run OnHide, and a close called from there must return at once.
    m_closed = true;
    // The bookkeeping may hold the last reference, and the caller is often the dialog's own button
    // handler, which goes on after the close (its continue action): the object lives to the next frame.
    if (std::shared_ptr<AlertDialogView> keep = weak_from_this().lock()) engine::Fire(KeepUntilNextFrame(std::move(keep)));
    if (_closeTw.IsActive()) _closeTw.Kill(false);
    _closeTw = {};
    PlayUISound(CloseSound());
    // The order matters. The mask leaves before the object that contains it is handed back, the
    // object is read before Dispose clears the reference, and the dialog is down before
    // OnAlertClose shows the next one.
    CollectMask();
    BaseLib::ResourceManager::CollectObj(DisplayObject(), DestroyAfterClose());
    Dispose();
    OnAlertClose(this);
    OnDestroy();
}

void AlertDialogView::OnAlertClose(AlertDialogView* view) {
    Bookkeeping& s = S();
    auto same = [view](const std::shared_ptr<AlertDialogView>& d) { return d.get() == view; };
    if (view->InStack()) {
        if (s._stackShowView.get() == view) {
            if (!s.StackDialogs.empty()) {
                s._stackShowView = s.StackDialogs.back();
                s.StackDialogs.pop_back();
                engine::Fire(s._stackShowView->ShowAlertView({}));  // shown again with its launch arguments
            } else {
                s._stackShowView.reset();
            }
        } else {
            // A hidden dialog closed on its own leaves the stack; the current one stays current.
            auto it = std::find_if(s.StackDialogs.rbegin(), s.StackDialogs.rend(), same);
            // std::next(it).base() turns the reverse iterator into a forward one to the same
            // element: in [A, B, C] a match on C erases C, where it.base() would be the end.
            if (it != s.StackDialogs.rend()) s.StackDialogs.erase(std::next(it).base());
        }
        return;
    }
    auto it = std::find_if(s.ListDialogs.rbegin(), s.ListDialogs.rend(), same);
    if (it != s.ListDialogs.rend()) s.ListDialogs.erase(std::next(it).base());
}

void AlertDialogView::CloseAll() {
    Bookkeeping& s = S();
    while (!s.ListDialogs.empty()) {
        std::shared_ptr<AlertDialogView> first = s.ListDialogs.front();
        if (first->IsClosed()) {
            // DoCloseAlert returns at once for a closed dialog, so its entry is erased here;
            // otherwise the loop would not end.
            s.ListDialogs.erase(s.ListDialogs.begin());
            continue;
        }
        first->DoCloseAlert();
    }
    while (std::shared_ptr<AlertDialogView> current = s._stackShowView) {
        if (current->IsClosed()) {
            OnAlertClose(current.get());
            continue;
        }
        current->DoCloseAlert();  // hands over to the next hidden dialog, closed in the next pass
    }
}

// True from Launch on, so a dialog still loading or covered by another also counts.
bool AlertDialogView::HasAnyDialogShow() {
    const Bookkeeping& s = S();
    return s._stackShowView || !s.ListDialogs.empty() || !s.StackDialogs.empty();
}

bool AlertDialogView::HasInStack(const AlertDialogView* view) {
    const auto& stack = S().StackDialogs;
    return std::any_of(stack.begin(), stack.end(), [view](const auto& d) { return d.get() == view; });
}

engine::CanvasGroup* AlertDialogView::GetCanvasGroup() {
    engine::GameObject* go = DisplayObject();
    return go ? go->GetOrAddComponent<engine::CanvasGroup>() : nullptr;
}

void AlertDialogView::InitRoot(engine::RectTransform* alertRoot, engine::RectTransform* systemAlertRoot) {
    S()._alertRoot = alertRoot;
    S()._systemAlertRoot = systemAlertRoot;
}

AlertDialogView* AlertDialogView::CurrentStacked() { return S()._stackShowView.get(); }

// Bottom first, without the current dialog; the pointers do not own.
std::vector<AlertDialogView*> AlertDialogView::StackDialogs() {
    std::vector<AlertDialogView*> out;
    for (const auto& d : S().StackDialogs) out.push_back(d.get());
    return out;
}

std::vector<AlertDialogView*> AlertDialogView::ListDialogs() {
    std::vector<AlertDialogView*> out;
    for (const auto& d : S().ListDialogs) out.push_back(d.get());
    return out;
}

size_t AlertDialogView::FreeMaskCount() {
    size_t n = 0;
    // A reference whose mask is gone still sits in the pool but is not counted: three entries with
    // one lost give 2.
    for (const auto& m : S()._maskStack) n += m ? 1 : 0;
    return n;
}

// Drops the references without closing the dialogs, and forgets both roots, so InitRoot is needed
// again.
void AlertDialogView::ResetForTests() { S() = Bookkeeping{}; }

}  // namespace Hotfix
