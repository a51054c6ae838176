// The base of every screen element: windows, dialogs, list rows, tips and the panels and widgets a
// screen is made of. A view binds to one display object (the scene object made from its layout),
// keeps its shown state, registers its observed events while shown, shows its child views with it,
// remembers the buttons and input fields it wired, and tears all of it down on Dispose.
//
// A view does not load its own layout: its owner attaches the display object (SetDisplayObject).
// Every screen follows one skeleton: the constructor names the layout; ParseComponent binds child
// elements by path; ParseComponentExt wires buttons; EventObservers lists the events observed while
// shown (a fresh list on every read: removal relies on listener equality); Refresh redraws from the
// show arguments.
//
// States: created -> (Show without an object: pending show) -> attached (parsed once) <-> shown ->
// disposed. A Show before the object arrives is carried out when it is attached (only the last
// one); a Hide cancels it. Dispose is final: a disposed view is never attached, parsed or shown,
// and a second Dispose does nothing. The view does not own its display object (the owner gives it
// back); it owns its child views. Main thread only.
//
// Life tokens: a routine that waits (a load, a delay, an advertisement, a tween) and then touches
// the view checks Alive() first. That token belongs to one showing: it dies on every Hide and on
// Dispose, and the next Show makes a new one, so a continuation started before a Hide never touches
// the window after it is hidden or reused for another showing. Work that belongs to the view's whole
// life rather than to one showing (its own layout load, a setting waiting for its element) checks
// DisposeToken(), which dies on Dispose only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "HotfixFramework/Event/EventObserver.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Core/RectTransform.h"
#include "engine/Support/Args.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace Hotfix {

class UIBaseView {
public:
    explicit UIBaseView(std::string uiName);
    virtual ~UIBaseView();
    UIBaseView(const UIBaseView&) = delete;
    UIBaseView& operator=(const UIBaseView&) = delete;

    // ---- state ----
    engine::RectTransform* RootRect() const { return m_rootRect.Get(); }
    engine::GameObject* DisplayObject() const { return m_displayObject.Get(); }
    bool IsShow() const { return m_isShow; }
    bool IsDisposed() const { return m_disposed; }
    const std::string& UIName() const { return m_uiName; }
    // A Show is waiting for the display object.
    bool HasPendingShow() const { return _loadFinishNeedShow; }
    const std::vector<std::unique_ptr<UIBaseView>>& SubViewList() const { return m_subViews; }
    // Called at the end of every Hide that hid a shown view.
    std::function<void(UIBaseView&)> OnHide;
    // The token of the current showing: dies on Hide and on Dispose; a Show after a Hide makes a
    // new one. Expired on a disposed view.
    std::weak_ptr<void> Alive() const { return m_alive; }
    // Dies on Dispose only.
    std::weak_ptr<void> DisposeToken() const { return m_life; }

    // ---- operations ----
    // Attaches the object and parses the view, then carries out a pending show. False (nothing
    // attached) for a null object (logged) or a disposed view.
    bool SetDisplayObject(engine::GameObject* gameObject);
    void Show(const engine::Args& arg);
    virtual void Hide(bool hideSubView);
    virtual void Refresh(const engine::Args& arg) { (void)arg; }
    virtual void Dispose();
    // Whether a parent's Show also shows this view.
    virtual bool AutoShow() { return true; }
    virtual std::vector<EventObserver> EventObservers() { return {}; }
    virtual void DoRegisterEvents();
    void DoUnregisterEvents();

    // ---- wiring ----
    void ListenButton(engine::Button* button, std::function<void()> action);
    template <class T>
    void ListenButton(engine::Button* button, std::function<void(T)> action, T p) {
        ListenButton(button, [action = std::move(action), p]() {
            if (action) action(p);
        });
    }
    // By path; a path without a button is logged and wires nothing.
    void ListenButton(std::string_view path, std::function<void()> action);
    template <class T>
    void ListenButton(std::string_view path, std::function<void(T)> action, T p) {
        ListenButton(path, [action = std::move(action), p]() {
            if (action) action(p);
        });
    }
    using InputHandler = std::function<void(const std::string&)>;
    // False (logged) when there is no input field.
    bool ListenInput(engine::InputField* input, InputHandler onEndEdit, InputHandler onValueChanged,
                     const std::string& defaultStr);
    bool ListenInput(std::string_view path, InputHandler onEndEdit, InputHandler onValueChanged,
                     const std::string& defaultStr);

    // ---- look-ups under the view's root ----
    engine::GameObject* Find(std::string_view path) const;
    template <class T>
    T* Find(std::string_view path) const {
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    engine::RectTransform* FindRect(std::string_view path) const;
    template <class T>
    T* FindOnSelf() const {
        engine::GameObject* go = DisplayObject();
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Re-parents the root under `parent` (local values kept), local position zero.
    void SetParent(engine::Transform* parent);

    // Adopts a child view (shown and hidden with this one, disposed with it).
    template <class V>
    V* AddSubView(std::unique_ptr<V> view) {
        V* raw = view.get();
        if (!m_disposed) m_subViews.push_back(std::move(view));
        return m_disposed ? nullptr : raw;
    }

protected:
    virtual void ParseComponent() = 0;
    virtual void ParseComponentExt() {}

    bool _loadFinishNeedShow = false;
    engine::Args _data;

private:
    std::string m_uiName;
    engine::Ref<engine::GameObject> m_displayObject;
    engine::Ref<engine::RectTransform> m_rootRect;
    std::vector<engine::Ref<engine::Button>> _allButtons;
    std::vector<engine::Ref<engine::InputField>> _allInputFields;
    std::vector<std::unique_ptr<UIBaseView>> m_subViews;
    bool m_isShow = false;
    bool m_disposed = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // the showing's token
    std::shared_ptr<int> m_life = std::make_shared<int>(0);   // the view's own token
};

}  // namespace Hotfix
