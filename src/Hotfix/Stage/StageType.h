// The stages of the application, in the order a run first meets them.
#pragma once

#include <cstdint>
#include <string>

namespace Hotfix {

enum class StageType : int32_t { None = 0, InitStage = 1, LoginStage = 2, HomeStage = 3, GameStage = 4 };

// The enumerator's name ("LoginStage"), or its number for a value that has none.
std::string StageTypeName(StageType type);

}  // namespace Hotfix
