// The registration of the application's windows, run by the init stage: the window manager's Init,
// then one window object per id in this order:
//
//   1 tip window (built in)   2 login window   3 home window   4 battle window
//   6 guide window            8 advertisement-wait window
//
// The screens provide the windows 2 to 8 (Provide) before the init stage runs; an id whose window
// is not provided is left unregistered and named in the log, and opening it is refused by the
// window manager.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "HotfixFramework/UIWindows/UIWindowBase.h"

namespace Hotfix {

class UIWindowHelper {
public:
    UIWindowHelper() = delete;

    using WindowFactory = std::function<std::unique_ptr<UIWindowBase>()>;
    static constexpr uint32_t kLoginWindow = 2;
    static constexpr uint32_t kHomeWindow = 3;
    static constexpr uint32_t kGameWindow = 4;
    static constexpr uint32_t kGuideWindow = 6;
    static constexpr uint32_t kAdsWaitWindow = 8;

    // Installs the maker of one window (replacing an earlier one).
    static void Provide(uint32_t moduleId, WindowFactory factory);
    static bool IsProvided(uint32_t moduleId);
    static void Init();
    static void RegisterUIModule(uint32_t moduleId, std::unique_ptr<UIWindowBase> uiWindowBase);
    static void ResetForTests();
};

}  // namespace Hotfix
