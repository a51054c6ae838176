// Device and host questions of the upper layers: device id, platform, clipboard, quit, vibration,
// and the mini-game host (a messaging or video app running the game inside itself). This build runs
// as a phone app, never inside such a host: every host check answers no and every host-only
// operation is an inert stub with a fixed answer. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace BaseLib {

class DeviceUtil {
public:
    DeviceUtil() = delete;

    // True on Android and iOS.
    static bool IsMobilePlatform();

    // The player identity a mini-game host gives (none until set).
    static void SetOpenId(const std::string& openId);
    static std::optional<std::string> GetOpenId();
    static bool HasOpenId();  // set and not empty
    // The open id when there is one, else the device's unique identifier.
    static std::string GetDeviceId();

    static int32_t GetSchema();    // 0: the A/B schema of every player
    static int32_t GetPlatform();  // 2
    static void Quit();
    static bool IsEditor();   // false
    static bool IsMaskAds();  // true

    // Mini-game hosts: all false.
    static bool IsInWxGame();
    static bool IsInDyGame();
    static bool IsInH5Game();
    static bool IsInAliPayGame();
    static bool IsDouYinLite();
    // Calls `callback(false)` at once, when given.
    static void ContainSideBar(const std::function<void(bool)>& callback);
    static void OpenSideBar();                                          // nothing
    static void SetAppShowAction(const std::function<void()>& action);  // nothing
    static void ReportScene(int32_t scene);                             // nothing
    static void NavigateToMiniProgram();                                // nothing
    static bool OpenFromSideBar();                                      // false
    static int32_t GetFeedGame();                                       // 0
    // Calls `callback(false)` at once, when given.
    static void CheckFeedSubscribe(const std::function<void(bool)>& callback);
    // Nothing; the callback is never called.
    static void RequestFeedSubscribe(const std::function<void(bool)>& callback);

    static bool IsDebug() { return s_isDebug; }
    static void SetIsDebug(bool value) { s_isDebug = value; }

    // Puts the text on the system clipboard.
    static void SetClipboardData(const std::string& text);

    // A short vibration, when the player's vibration switch is on.
    static void VibrateShort();
    // Where the vibration switch is read: the saved settings of the game data layer install it at
    // start-up. Empty (the default): vibrate.
    static void SetVibrationEnabledQuery(std::function<bool()> query);

    // Forgets the open id, the debug flag and the vibration query (tests).
    static void ResetForTests();

private:
    static inline std::optional<std::string> _openId;
    static inline bool s_isDebug = false;
    static inline std::function<bool()> s_vibrationEnabled;
};

}  // namespace BaseLib
