// The install-attribution SDK of the desktop build and the tests: it reports nothing anywhere and
// keeps what it was asked, in order. Its installation id is made from the device id when it
// connects. The key it was made with is kept but not shown.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "BaseLib/SDK/IAttributionProvider.h"

namespace BaseLib {

class StandInAttributionProvider final : public IAttributionProvider {
public:
    explicit StandInAttributionProvider(std::string key) : m_key(std::move(key)) {}

    void SetAppStoreType(AppStoreType type) override;
    void Connect() override;
    void TrackAdRevenue(AdFormat format, const AdInfo& info) override;
    std::string GetAnalyticsInstallationId() const override { return m_installationId; }

    // "SetAppStoreType GooglePlay", "Connect", "TrackAdRevenue Rewarded", ... in order.
    const std::vector<std::string>& Calls() const { return m_calls; }
    const std::vector<std::pair<AdFormat, AdInfo>>& Impressions() const { return m_impressions; }
    bool IsConnected() const { return m_connected; }
    bool KeyEquals(const std::string& key) const { return m_key == key; }

private:
    std::string m_key;
    std::string m_installationId;
    std::vector<std::string> m_calls;
    std::vector<std::pair<AdFormat, AdInfo>> m_impressions;
    bool m_connected = false;
};

}  // namespace BaseLib
