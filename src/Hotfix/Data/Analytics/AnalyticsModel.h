// The analytics model: numbers property maps for the events that ask for it. The init stage starts
// it. Track stamps a map with "user_level" (while the user model is initialised) and the next event
// number "track_id"; it sends nothing, and reports (Report) do not pass through it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "BaseLib/SDK/IAnalyticsProvider.h"
#include "HotfixFramework/Model/ModelBase.h"

namespace Hotfix {

class AnalyticsModel : public ModelBase<AnalyticsModel> {
public:
    void Track(const std::string& name, BaseLib::AnalyticsProperties& properties);

    // The user model's level while it is initialised, none otherwise (the user model installs it).
    static void SetUserLevelSource(std::function<std::optional<int32_t>()> source);
    // Back to event number 0 (tests; the count lives for the process otherwise).
    static void ResetIdForTests() { _id = 0; }

private:
    friend ModelBase<AnalyticsModel>;
    AnalyticsModel() = default;

    static inline int32_t _id = 0;
    static inline std::function<std::optional<int32_t>()> s_userLevel;
};

}  // namespace Hotfix
