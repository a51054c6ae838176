// The window a headless run registers where the screens have not provided one: the home window
// (3) and the battle window (4), so that their stages enter as they will with the real windows. It
// shows an empty layout ("Headless/StandInWindow") and runs the action it was given on every show;
// it never registers over a window the screens provide. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "HotfixFramework/UIWindows/UIWindowBase.h"

namespace Hotfix {

class HeadlessWindow : public UIWindowBase {
public:
    static constexpr const char* kLayout = "Headless/StandInWindow";

    HeadlessWindow(uint32_t id, std::function<void()> onShow) : UIWindowBase(kLayout), m_id(id), m_onShow(std::move(onShow)) {}
    uint32_t WindowId() const override { return m_id; }
    WindowLayer Layer() const override { return WindowLayer::Bottom; }
    void Refresh(const engine::Args&) override {
        if (m_onShow) m_onShow();
    }
    // Provides the stand-in for `id` unless the screens provide that window (before the init stage).
    static void ProvideMissing(uint32_t id, std::function<void()> onShow);

protected:
    void ParseComponent() override {}

private:
    uint32_t m_id;
    std::function<void()> m_onShow;
};

}  // namespace Hotfix
