// A window: a full-screen or full-layer view with an id, a layer and an open/close life. Its layout
// is loaded on the first Open and kept; windows live for the whole run and are opened and closed
// through the WindowManager, which knows them by the id they were registered under.
//
// Open while the first load is under way does not load again: it waits for that load, and when it
// completes the window is shown once, with the newest arguments. Close during the load gives the
// loaded object back to the resource manager; the next Open loads again. A layout that cannot be
// made closes the window again (it is not left current) and fails the Open.
#pragma once

#include <cstdint>
#include <optional>

#include "HotfixFramework/UIBase/UIBaseView.h"
#include "HotfixFramework/UIWindows/WindowLayer.h"
#include "engine/Routines/CompletionSource.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class UIWindowBase : public UIBaseView {
public:
    explicit UIWindowBase(std::string uiName) : UIBaseView(std::move(uiName)) {}

    virtual uint32_t WindowId() const = 0;
    virtual WindowLayer Layer() const = 0;
    // Whether the window takes part in its layer's hide stack.
    virtual bool Stack() const { return true; }
    // Called by the manager: hides an open window.
    virtual void Close();
    void Dispose() override;

    // Opens the window, loading its layout the first time. Fails when the layout cannot be made.
    engine::Task<> Open(engine::Args args);
    // A window that closes itself goes through the manager.
    void OnClose();

    bool IsActive() const { return _isActive; }
    bool IsLoading() const { return m_loading.has_value(); }

private:
    engine::Task<> Load(engine::Args args);

    bool _isActive = false;
    std::optional<engine::CompletionSource<>> m_loading;  // the first load under way
};

}  // namespace Hotfix
