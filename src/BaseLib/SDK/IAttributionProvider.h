// The install-attribution SDK: created with its key once the mediation plug-in is ready (see
// AdSDK), it reports installs and ad revenue. StandInAttributionProvider is the desktop stand-in.
#pragma once

#include <string>

#include "BaseLib/SDK/IAdProvider.h"

namespace BaseLib {

enum class AppStoreType { GooglePlay };

class IAttributionProvider {
public:
    virtual ~IAttributionProvider() = default;

    virtual void SetAppStoreType(AppStoreType type) = 0;
    virtual void Connect() = 0;
    // One ad impression with its revenue, as the mediation plug-in reported it.
    virtual void TrackAdRevenue(AdFormat format, const AdInfo& info) = 0;
    // The SDK's id of this installation (empty until it is known).
    virtual std::string GetAnalyticsInstallationId() const = 0;
};

}  // namespace BaseLib
