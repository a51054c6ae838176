// Where a dialog is placed: Normal under the Top layer root, System (any other value counts as
// System) under the Tip layer root.
#pragma once

#include <cstdint>

namespace Hotfix {

enum class AlertType : int32_t { Normal = 0, System = 1 };

}  // namespace Hotfix
