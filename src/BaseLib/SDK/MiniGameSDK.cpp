/*
 * Hands Init and TrackEvent to one owned analytics sink, which Provider() creates on first need,
 * so neither call requires a sink to be set beforehand.
 */
#include "BaseLib/SDK/MiniGameSDK.h"

#include <utility>

#include "BaseLib/SDK/FileAnalyticsProvider.h"
#include "BaseLib/Utils/Logger.h"
#include "engine/Net/Utf8.h"

namespace BaseLib {

// The sink held before is destroyed here, and the new one is not started until Init runs again.
// After a null provider, the next use falls back to a FileAnalyticsProvider.
void MiniGameSDK::SetProvider(std::unique_ptr<IAnalyticsProvider> provider) { m_provider = std::move(provider); }

IAnalyticsProvider& MiniGameSDK::Provider() {
    if (!m_provider) m_provider = std::make_unique<FileAnalyticsProvider>();
    return *m_provider;
}

void MiniGameSDK::Init() {
    // The callback captures nothing, so a late answer touches no state of this object.
    Provider().Initialize([](const AnalyticsInitResult& result) {
        if (!result.Success) {
            Logger::LogError("MiniGameSDK.Init() => the analytics SDK failed to start: " + result.Error);
            return;
        }
        // Ordinary news, at the information level; only the failure above is an error.
        Logger::Log("MiniGameSDK.Init() => the analytics SDK started");
        Logger::Log("MiniGameSDK.Init() => A/B testing id: " + engine::Utf8::Printable(result.AbTestId));
        Logger::Log("MiniGameSDK.Init() => A/B testing variant id: " + engine::Utf8::Printable(result.AbTestVariantId));
    });
}

void MiniGameSDK::TrackEvent(const std::string& key, const AnalyticsProperties& properties) {
    Provider().TrackDesignEvent(key, properties, false);
}

void MiniGameSDK::UserSet(const AnalyticsProperties& /*properties*/) {}

void MiniGameSDK::ActiveReport() {}

}  // namespace BaseLib
