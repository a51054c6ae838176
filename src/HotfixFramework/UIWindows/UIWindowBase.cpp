#include "HotfixFramework/UIWindows/UIWindowBase.h"

#include <stdexcept>

#include "BaseLib/ResLoader/ResourceManager.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Support/ExceptionMessage.h"

namespace Hotfix {

void UIWindowBase::Close() {
    if (!_isActive) return;
    _isActive = false;
    Hide(true);
}

void UIWindowBase::Dispose() {
    _isActive = false;
    if (engine::GameObject* go = DisplayObject()) BaseLib::ResourceManager::CollectObj(go, false);
    UIBaseView::Dispose();
}

void UIWindowBase::OnClose() { WindowManager::Instance().CloseWindow(this); }

engine::Task<> UIWindowBase::Open(engine::Args args) {
    if (IsDisposed()) co_return;
    _isActive = true;
    if (DisplayObject()) {
        Show(args);
        co_return;
    }
    if (m_loading) {
        // A re-open during the first load: its arguments become the pending show, and the load
        // shows the window once, with the newest arguments.
        Show(args);
        engine::CompletionSource<> loading = *m_loading;
        co_await loading;
        co_return;
    }
    co_await Load(std::move(args));
}

engine::Task<> UIWindowBase::Load(engine::Args args) {
    engine::CompletionSource<> done;
    m_loading = done;
    // The load belongs to the window, not to a showing: a close and re-open during it still get
    // the object; only a dispose drops it.
    std::weak_ptr<void> alive = DisposeToken();
    engine::GameObject* obj = nullptr;
    std::string why = "the layout cannot be made";
    try {
        obj = co_await BaseLib::ResourceManager::ConstructUIAsync(UIName());
    } catch (...) {
        why = engine::ExceptionMessage(std::current_exception());
    }
    if (alive.expired()) {
        BaseLib::ResourceManager::CollectObj(obj, false);
        done.TrySetResult();
        co_return;
    }
    m_loading.reset();
    if (!_isActive) {
        // Closed during the load: the object goes back and nothing is shown.
        BaseLib::ResourceManager::CollectObj(obj, false);
        done.TrySetResult();
        co_return;
    }
    // A Show meanwhile (a re-open, or the manager's refresh of the layer's current window) only
    // brings newer arguments; the window is shown once, below.
    engine::Args newest = HasPendingShow() ? std::move(_data) : std::move(args);
    _loadFinishNeedShow = false;
    _data.clear();
    if (!SetDisplayObject(obj)) {
        BaseLib::ResourceManager::CollectObj(obj, false);
        WindowManager::Instance().CloseWindow(this);  // a failed layout leaves no window current
        done.TrySetResult();
        throw std::runtime_error("window " + std::to_string(WindowId()) + " (layout \"" + UIName() + "\"): " + why);
    }
    WindowManager& manager = WindowManager::Instance();
    manager.AddWindowToStage(this);
    if (Stack() && manager.CurrentWindow(Layer()) != this) {
        // Displaced on its layer during the load: it stays hidden until it comes back.
        Hide(true);
    } else {
        Show(newest);
    }
    done.TrySetResult();
}

}  // namespace Hotfix
