// The analytics front end of the game: starts the analytics SDK (IAnalyticsProvider) and hands it the
// game's events as design events, with the properties as custom fields, not merged with the SDK's
// global fields. The desktop build writes them to FileAnalyticsProvider's file.
//
// Init logs the outcome of the SDK's start: a failed start at error level; a good one, with its A/B
// testing id and its A/B testing variant id, at information level (the start-up object calls Init
// before it applies the debug-log switch, so these lines show at start-up either way). A failed
// start changes nothing else: events are still handed to the SDK.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "BaseLib/Module/SingleInstance.h"
#include "BaseLib/SDK/IAnalyticsProvider.h"

namespace BaseLib {

class MiniGameSDK : public SingleInstance<MiniGameSDK> {
public:
    // The analytics SDK to use; FileAnalyticsProvider when none is set.
    void SetProvider(std::unique_ptr<IAnalyticsProvider> provider);
    IAnalyticsProvider& Provider();

    void Init();
    // One event named `key`; the properties are read during the call only (the caller may reuse the map).
    void TrackEvent(const std::string& key, const AnalyticsProperties& properties);
    void UserSet(const AnalyticsProperties& properties);  // nothing
    void ActiveReport();                                  // nothing

private:
    friend class SingleInstance<MiniGameSDK>;
    MiniGameSDK() = default;

    std::unique_ptr<IAnalyticsProvider> m_provider;
};

}  // namespace BaseLib
