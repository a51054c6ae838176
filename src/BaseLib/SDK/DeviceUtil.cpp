/*
 * Forwards device operations to engine::Device and VibrationManager and answers the host questions
 * with constants. The only state is static: the open id, the debug flag and the vibration query.
 */
#include "BaseLib/SDK/DeviceUtil.h"

#include <utility>

#include "BaseLib/SDK/VibrationManager.h"
#include "engine/Platform/Device.h"

namespace BaseLib {

bool DeviceUtil::IsMobilePlatform() { return engine::Device::IsMobilePlatform(); }

void DeviceUtil::SetOpenId(const std::string& openId) { _openId = openId; }
std::optional<std::string> DeviceUtil::GetOpenId() { return _openId; }
// An open id set to an empty string counts as absent here, so GetDeviceId falls back to the device
// identifier although GetOpenId still returns a value.
bool DeviceUtil::HasOpenId() { return _openId && !_openId->empty(); }

std::string DeviceUtil::GetDeviceId() { return HasOpenId() ? *_openId : engine::Device::DeviceUniqueIdentifier(); }

int32_t DeviceUtil::GetSchema() { return 0; }
int32_t DeviceUtil::GetPlatform() { return 2; }
void DeviceUtil::Quit() { engine::Device::Quit(); }
bool DeviceUtil::IsEditor() { return false; }
bool DeviceUtil::IsMaskAds() { return true; }

bool DeviceUtil::IsInWxGame() { return false; }
bool DeviceUtil::IsInDyGame() { return false; }
bool DeviceUtil::IsInH5Game() { return false; }
bool DeviceUtil::IsInAliPayGame() { return false; }
bool DeviceUtil::IsDouYinLite() { return false; }

void DeviceUtil::ContainSideBar(const std::function<void(bool)>& callback) {
    // Answered before returning, so a caller that continues in its callback is not left waiting.
    if (callback) callback(false);
}
void DeviceUtil::OpenSideBar() {}
void DeviceUtil::SetAppShowAction(const std::function<void()>& /*action*/) {}
void DeviceUtil::ReportScene(int32_t /*scene*/) {}
void DeviceUtil::NavigateToMiniProgram() {}
bool DeviceUtil::OpenFromSideBar() { return false; }
int32_t DeviceUtil::GetFeedGame() { return 0; }

void DeviceUtil::CheckFeedSubscribe(const std::function<void(bool)>& callback) {
    if (callback) callback(false);
}
void DeviceUtil::RequestFeedSubscribe(const std::function<void(bool)>& /*callback*/) {}

void DeviceUtil::SetClipboardData(const std::string& text) { engine::Device::SetClipboardText(text); }

void DeviceUtil::VibrateShort() {
    // The query is asked on each call, so a changed switch takes effect at once. It is tested
    // first because calling an empty std::function throws.
    if (s_vibrationEnabled && !s_vibrationEnabled()) return;
    VibrationManager::Instance()->VibrateShort();
}

void DeviceUtil::SetVibrationEnabledQuery(std::function<bool()> query) { s_vibrationEnabled = std::move(query); }

void DeviceUtil::ResetForTests() {
    _openId.reset();
    s_isDebug = false;
    s_vibrationEnabled = nullptr;
}

}  // namespace BaseLib
