// The five layers of windows, each with one root under the UI canvas; the layout of the UI root
// gives the roots their draw order (later layers on top).
#pragma once

#include <cstdint>

namespace Hotfix {

enum class WindowLayer : int32_t { Bottom = 0, Middle = 1, Top = 2, Guide = 3, Tip = 4 };

}  // namespace Hotfix
