/*
 * Drives a view from attached to shown, hidden and disposed, around a display object it refers to
 * but does not own. SetDisplayObject parses the view and replays a Show that came too early; Show
 * registers the observers once per showing, redraws, then passes the same arguments to the
 * children. Hide reverses this, and Dispose starts with a Hide before it unhooks the wired
 * controls. The m_isShow flag keeps registration and removal paired however often Show and Hide
 * are called.
 */
#include "HotfixFramework/UIBase/UIBaseView.h"

#include <typeinfo>

#include "BaseLib/Utils/Logger.h"
#include "HotfixFramework/Event/EventSupport.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "engine/UI/Button.h"
#include "engine/UI/InputField.h"

namespace Hotfix {

UIBaseView::UIBaseView(std::string uiName) : m_uiName(std::move(uiName)) {}

UIBaseView::~UIBaseView() = default;

bool UIBaseView::SetDisplayObject(engine::GameObject* gameObject) {
    if (!gameObject) {
        BaseLib::Logger::LogError("UIBaseView.SetDisplayObject() : 设置显示对象为null, View:" +
                                  BaseLib::Logger::TypeName(typeid(*this)));
        return false;
    }
    if (m_disposed) return false;  // a disposed view is never attached
    m_displayObject = gameObject;
    engine::Transform* root = gameObject->transform();
    // Empty for a root without a rect transform, so RootRect() can be null on an attached view.
    m_rootRect = root->IsRect() ? static_cast<engine::RectTransform*>(root) : nullptr;
    ParseComponent();
    ParseComponentExt();
    if (_loadFinishNeedShow && !m_disposed) {
        // Taken out of _data, and the flag lowered, before the call, so a Show or Hide made from
        // inside Refresh meets no leftover request.
        engine::Args pending = std::move(_data);
        _loadFinishNeedShow = false;
        _data.clear();
        Show(pending);
    }
    return true;
}

void UIBaseView::Show(const engine::Args& arg) {
    if (m_disposed) return;
    // A showing after a Hide gets its own token; routines of the earlier showing stay cancelled.
    if (!m_alive) m_alive = std::make_shared<int>(0);
    engine::GameObject* go = DisplayObject();
    if (!go) {
        // Only the last show before the object arrives is carried out.
        _data = arg;
        _loadFinishNeedShow = true;
        return;
    }
    go->SetActive(true);
    // A Show on a view already shown skips registration and goes on to the refresh.
    if (!m_isShow) {
        DoRegisterEvents();
        m_isShow = true;
    }
    Refresh(arg);
    if (m_disposed) return;  // a Refresh may close its own screen
    // Last added first: with three children the order is 2, 1, 0. One added meanwhile goes to
    // index 3 and is not visited in this pass.
    for (size_t i = m_subViews.size(); i-- > 0;) {
        if (i >= m_subViews.size()) continue;
        UIBaseView* child = m_subViews[i].get();
        if (child->AutoShow()) child->Show(arg);
    }
    for (const auto& button : _allButtons) UIExtensions::ResetScale(button.Get());
}

void UIBaseView::DoRegisterEvents() {
    // The list is a fresh one, so its listeners can be moved out; DoUnregisterEvents builds
    // another and removes by equality, in reverse order.
    for (EventObserver& o : EventObservers())
        if (o.Observable) o.Observable->AddEventListener(o.EventName, std::move(o.Listener));
}

void UIBaseView::DoUnregisterEvents() {
    std::vector<EventObserver> observers = EventObservers();
    for (size_t i = observers.size(); i-- > 0;)
        if (observers[i].Observable) observers[i].Observable->RemoveEventListener(observers[i].EventName, observers[i].Listener);
}

void UIBaseView::Hide(bool hideSubView) {
    // First of all: what runs below (a child's Hide, OnHide) already finds this showing over.
    m_alive.reset();
    if (_loadFinishNeedShow) {
        _loadFinishNeedShow = false;
        _data.clear();
    }
    // The object is switched off even when the view was attached but never shown; the steps after
    // the next check need a real showing.
    if (engine::GameObject* go = DisplayObject(); go && go->ActiveSelf()) go->SetActive(false);
    if (!m_isShow) return;
    m_isShow = false;
    DoUnregisterEvents();
    if (hideSubView)
        for (size_t i = m_subViews.size(); i-- > 0;) m_subViews[i]->Hide(true);
    if (OnHide) OnHide(*this);
}

void UIBaseView::Dispose() {
    if (m_disposed) return;
    // Children are left out because each one hides itself in its own Dispose below. OnHide may run
    // in this call, while IsDisposed() is still false.
    Hide(false);
    m_disposed = true;
    for (const auto& button : _allButtons) UIExtensions::RemoveAllListeners(button.Get());
    _allButtons.clear();
    for (const auto& input : _allInputFields) {
        if (!input) continue;
        input->OnEndEdit().RemoveAllListeners();
        input->OnValueChanged().RemoveAllListeners();
    }
    _allInputFields.clear();
    m_displayObject.Reset();
    m_rootRect.Reset();
    // The children are torn down but stay in m_subViews, so pointers returned by AddSubView stay
    // valid until this view is destroyed.
    for (size_t i = m_subViews.size(); i-- > 0;) m_subViews[i]->Dispose();
    m_alive.reset();
    m_life.reset();
}

void UIBaseView::ListenButton(engine::Button* button, std::function<void()> action) {
    if (!button || m_disposed) return;
    UIExtensions::Click(button, std::move(action));
    // Remembered so that Show can reset its scale and Dispose can clear its listeners.
    _allButtons.emplace_back(button);
}

void UIBaseView::ListenButton(std::string_view path, std::function<void()> action) {
    auto* button = Find<engine::Button>(path);
    if (!button) {
        BaseLib::Logger::LogMagenta("[UIBaseView.ListenButton() => 获取Button失败，path:" + std::string(path) + "]");
        return;
    }
    ListenButton(button, std::move(action));
}

bool UIBaseView::ListenInput(engine::InputField* input, InputHandler onEndEdit, InputHandler onValueChanged,
                             const std::string& defaultStr) {
    if (!input) {
        BaseLib::Logger::LogMagenta("[UIBaseView.ListenInput() => 获取InputField失败, View:" +
                                    BaseLib::Logger::TypeName(typeid(*this)) + "]");
        return false;
    }
    if (m_disposed) return false;
    // Set before the handlers are added, so neither of them is called for the default text.
    input->SetText(defaultStr);
    if (onEndEdit) input->OnEndEdit().AddListener(std::move(onEndEdit));
    if (onValueChanged) input->OnValueChanged().AddListener(std::move(onValueChanged));
    _allInputFields.emplace_back(input);
    return true;
}

bool UIBaseView::ListenInput(std::string_view path, InputHandler onEndEdit, InputHandler onValueChanged,
                             const std::string& defaultStr) {
    auto* input = Find<engine::InputField>(path);
    if (!input) {
        BaseLib::Logger::LogMagenta("[UIBaseView.ListenInput() => 获取InputField失败，path:" + std::string(path) + "]");
        return false;
    }
    return ListenInput(input, std::move(onEndEdit), std::move(onValueChanged), defaultStr);
}

engine::GameObject* UIBaseView::Find(std::string_view path) const {
    engine::GameObject* go = DisplayObject();
    if (!go) return nullptr;
    engine::Transform* t = go->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

engine::RectTransform* UIBaseView::FindRect(std::string_view path) const {
    engine::GameObject* go = Find(path);
    // The check must come before the cast: a plain transform gives null instead of a wrongly typed
    // pointer.
    if (!go || !go->transform()->IsRect()) return nullptr;
    return static_cast<engine::RectTransform*>(go->transform());
}

void UIBaseView::SetParent(engine::Transform* parent) {
    engine::GameObject* go = DisplayObject();
    if (!go) return;
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition({0, 0, 0});
}

}  // namespace Hotfix
