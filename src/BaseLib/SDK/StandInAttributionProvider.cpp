/*
 * Logs the calls, keeps a copy of each ad impression, and makes the installation id at the first
 * Connect; until then the id is empty.
 */
#include "BaseLib/SDK/StandInAttributionProvider.h"

#include "engine/Platform/Device.h"

namespace BaseLib {

void StandInAttributionProvider::SetAppStoreType(AppStoreType type) {
    m_calls.emplace_back(type == AppStoreType::GooglePlay ? "SetAppStoreType GooglePlay" : "SetAppStoreType ?");
}

void StandInAttributionProvider::Connect() {
    m_calls.emplace_back("Connect");
    // A repeated Connect is logged but leaves the id as it is.
    if (m_connected) return;
    m_connected = true;
    m_installationId = "install-" + engine::Device::DeviceUniqueIdentifier();
}

void StandInAttributionProvider::TrackAdRevenue(AdFormat format, const AdInfo& info) {
    m_calls.emplace_back(format == AdFormat::Rewarded ? "TrackAdRevenue Rewarded" : "TrackAdRevenue Interstitial");
    m_impressions.emplace_back(format, info);
}

}  // namespace BaseLib
