// The analytics SDK as MiniGameSDK sees it. FileAnalyticsProvider is the desktop sink.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>

namespace BaseLib {

// Event properties: name -> value. Values are texts, booleans, integers, floats, or nested
// property maps and value lists (engine::Args).
using AnalyticsProperties = std::map<std::string, std::any>;

struct AnalyticsInitResult {
    bool Success = false;
    std::string Error;     // why the start failed
    std::string AbTestId;  // A/B testing id and variant id, when the SDK has them
    std::string AbTestVariantId;
};

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    // Starts the SDK; `onInitialized` (when given) receives the outcome, on the main thread.
    virtual void Initialize(std::function<void(const AnalyticsInitResult&)> onInitialized) = 0;
    // One design event with `customFields`; `mergeWithGlobalFields` says whether the SDK's global
    // fields are merged into them. The properties are read during the call only.
    virtual void TrackDesignEvent(const std::string& name, const AnalyticsProperties& customFields,
                                  bool mergeWithGlobalFields) = 0;
};

}  // namespace BaseLib
