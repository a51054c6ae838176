// A window that a road test registers where it brings no screen of its own (the home window, the
// battle window), so that the stages enter as they do with the real windows. It shows an empty
// full-screen layout, which the test gives the harness's loader (ProvideLayout), and runs the action
// it was given on every show; it never registers over a window the test provides. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "BaseLib/ResLoader/ResPathUtils.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "HotfixFramework/UIWindows/UIWindowBase.h"
#include "tools/battlesim/lib/BattleHarness.h"

namespace testsupport {

class StandInWindow : public Hotfix::UIWindowBase {
public:
    static constexpr const char* kLayout = "Test/StandInWindow";

    StandInWindow(uint32_t id, std::function<void()> onShow) : UIWindowBase(kLayout), m_id(id), m_onShow(std::move(onShow)) {}
    uint32_t WindowId() const override { return m_id; }
    Hotfix::WindowLayer Layer() const override { return Hotfix::WindowLayer::Bottom; }
    void Refresh(const engine::Args&) override {
        if (m_onShow) m_onShow();
    }

    // Gives the harness's loader the empty layout (after its start-up, with the layout builder
    // registered); false when it cannot.
    static bool ProvideLayout() {
        battlesim::FixedLatencyLoader* loader = battlesim::BattleHarness::Loader();
        return loader && loader->AddLayout(BaseLib::ResPathUtils::GetUIPrefab(kLayout),
                                           R"({"root": {"name": "StandInWindow", "rect": "stretch"}})");
    }
    // Provides the stand-in for `id` unless the test provides that window (before the init stage).
    static void ProvideMissing(uint32_t id, std::function<void()> onShow) {
        if (Hotfix::UIWindowHelper::IsProvided(id)) return;
        Hotfix::UIWindowHelper::Provide(id, [id, onShow] { return std::make_unique<StandInWindow>(id, onShow); });
    }

protected:
    void ParseComponent() override {}

private:
    uint32_t m_id;
    std::function<void()> m_onShow;
};

}  // namespace testsupport
