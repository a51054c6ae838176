/*
 * Collects window makers by id and later turns them into registered windows. Provide fills a
 * static map, and Init walks the fixed list kSlots, calls the maker found for each id and hands
 * the window to WindowManager. A maker has to be provided before Init runs, because Init looks
 * each one up once and does not come back to it.
 */
#include "Hotfix/Stage/UIWindowHelper.h"

#include <map>
#include <utility>

#include "BaseLib/Utils/Logger.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"
#include "HotfixFramework/UIWindows/WindowManager.h"

namespace Hotfix {

namespace {

// The map is built on first use, so Provide also works when called during static initialisation of
// another source file.
std::map<uint32_t, UIWindowHelper::WindowFactory>& Factories() {
    static std::map<uint32_t, UIWindowHelper::WindowFactory> factories;
    return factories;
}

struct Slot {
    uint32_t id;
    const char* name;
};
constexpr Slot kSlots[] = {{UIWindowHelper::kLoginWindow, "LoginWindow"},
                           {UIWindowHelper::kHomeWindow, "HomeWindow"},
                           {UIWindowHelper::kGameWindow, "GameWindow"},
                           {UIWindowHelper::kGuideWindow, "GuideWindow"},
                           {UIWindowHelper::kAdsWaitWindow, "AdsWaitWindow"}};

}  // namespace

void UIWindowHelper::Provide(uint32_t moduleId, WindowFactory factory) { Factories()[moduleId] = std::move(factory); }

bool UIWindowHelper::IsProvided(uint32_t moduleId) {
    auto it = Factories().find(moduleId);
    // An empty function stored under the id counts as not provided, the same test Init makes
    // before it calls the maker.
    return it != Factories().end() && it->second;
}

void UIWindowHelper::Init() {
    WindowManager::Instance().Init();
    RegisterUIModule(TipWindow::kWindowId, std::make_unique<TipWindow>());
    for (const Slot& slot : kSlots) {
        auto it = Factories().find(slot.id);
        // No entry, an empty maker and a maker that returns null all end as a null window, which
        // is logged and skipped while the remaining ids go on.
        std::unique_ptr<UIWindowBase> window = it != Factories().end() && it->second ? it->second() : nullptr;
        if (!window) {
            BaseLib::Logger::LogError("UIWindowHelper.Init() => window " + std::to_string(slot.id) + " (" + slot.name +
                                      ") is not built yet; it stays unregistered");
            continue;
        }
        RegisterUIModule(slot.id, std::move(window));
    }
}

void UIWindowHelper::RegisterUIModule(uint32_t moduleId, std::unique_ptr<UIWindowBase> uiWindowBase) {
    WindowManager::Instance().RegisterWindow(moduleId, std::move(uiWindowBase));
}

void UIWindowHelper::ResetForTests() { Factories().clear(); }

}  // namespace Hotfix
