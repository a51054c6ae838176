/*
 * Stamps property maps with a running number shared by the whole process, the first being 1, and
 * with the user's level when the installed source yields one.
 */
#include "Hotfix/Data/Analytics/AnalyticsModel.h"

#include <utility>

namespace Hotfix {

void AnalyticsModel::Track(const std::string& /*name*/, BaseLib::AnalyticsProperties& properties) {
    if (s_userLevel)
        if (std::optional<int32_t> level = s_userLevel()) properties["user_level"] = *level;
    properties["track_id"] = ++_id;
}

void AnalyticsModel::SetUserLevelSource(std::function<std::optional<int32_t>()> source) {
    s_userLevel = std::move(source);
}

}  // namespace Hotfix
