/*
 * Turns a stage type into log text; the switch has no default, so only a value outside the
 * enumeration reaches the numeric fallback, 7 giving "7".
 */
#include "Hotfix/Stage/StageType.h"

namespace Hotfix {

std::string StageTypeName(StageType type) {
    switch (type) {
        case StageType::None: return "None";
        case StageType::InitStage: return "InitStage";
        case StageType::LoginStage: return "LoginStage";
        case StageType::HomeStage: return "HomeStage";
        case StageType::GameStage: return "GameStage";
    }
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace Hotfix
