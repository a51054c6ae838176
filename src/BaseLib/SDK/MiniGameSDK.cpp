#include "BaseLib/SDK/MiniGameSDK.h"

#include <utility>

#include "BaseLib/SDK/FileAnalyticsProvider.h"
#include "BaseLib/Utils/Logger.h"

namespace BaseLib {

void MiniGameSDK::SetProvider(std::unique_ptr<IAnalyticsProvider> provider) { m_provider = std::move(provider); }

IAnalyticsProvider& MiniGameSDK::Provider() {
    if (!m_provider) m_provider = std::make_unique<FileAnalyticsProvider>();
    return *m_provider;
}

void MiniGameSDK::Init() {
    Provider().Initialize([](const AnalyticsInitResult& result) {
        if (!result.Success) {
            Logger::LogError("MiniGameSDK.Init() => the analytics SDK failed to start: " + result.Error);
            return;
        }
        Logger::LogError("MiniGameSDK.Init() => the analytics SDK started");
        Logger::LogError("MiniGameSDK.Init() => A/B testing id: " + result.AbTestId);
        Logger::LogError("MiniGameSDK.Init() => A/B testing variant id: " + result.AbTestVariantId);
    });
}

void MiniGameSDK::TrackEvent(const std::string& key, const AnalyticsProperties& properties) {
    Provider().TrackDesignEvent(key, properties, false);
}

void MiniGameSDK::UserSet(const AnalyticsProperties& /*properties*/) {}

void MiniGameSDK::ActiveReport() {}

}  // namespace BaseLib
