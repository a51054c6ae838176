// Facts about the device and the application, and the few things the game asks of the host system
// (clipboard, open a web address, quit). Headless defaults; every fact has a setter so tests and the
// desktop back end can say otherwise.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math/Math.h"

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

// The system-language numbering the game stores in its preferences (numbers are part of saved data).
enum class SystemLanguage {
    Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6,
    Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13,
    French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19,
    Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25,
    Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31,
    Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37, Ukrainian = 38,
    Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42,
};

// "Chinese", "English", "ChineseSimplified", ...
const char* SystemLanguageName(SystemLanguage language);

class Device {
public:
    // A random 128-bit identifier (32 lower-case hex digits), made once and kept in the data root as
    // "device_id", so it stays the same across restarts; it is the player's identity at the game
    // server. A second copy, "device_id.copy", holds it with a check value. When "device_id" is
    // missing, malformed or differs from a checked second copy, the id is recovered, logged as an
    // error: from the second copy, else from the recovery source (an upper layer's own record of the
    // id, SetIdRecovery); a damaged file is kept as "device_id.bad" and both files are written again.
    // Only when nothing holds the id is a new one made. When it cannot be stored the error is
    // logged (this run's progress cannot be kept under it) and the identifier still holds for this
    // run.
    static std::string DeviceUniqueIdentifier();
    static constexpr const char* kDeviceIdFile = "device_id";
    static constexpr const char* kDeviceIdCopyFile = "device_id.copy";
    // True once the identifier in use is stored in the data root (read from it or written to it):
    // false when it could not be written, so the next run would not find it.
    static bool DeviceIdKept();
    // Where a lost id is looked for after the second copy (`name` says where, in the log): answers
    // an id, or none (a value that is not a device id is not taken). Called under the device's
    // lock, so it must not ask for the id itself. Stays installed across ResetForTests; an empty
    // function: none.
    static void SetIdRecovery(std::string name, std::function<std::optional<std::string>()> source);

    // "Linux" unless set.
    static std::string Platform();
    static void SetPlatform(std::string_view name);
    // True when the platform is "Android" or "iOS".
    static bool IsMobilePlatform();

    static std::string ApplicationVersion();  // "1.0.0" unless set
    static void SetApplicationVersion(std::string_view version);
    static std::string ProductName();  // "LaneBattle" unless set
    static void SetProductName(std::string_view name);

    // Screen size in pixels, 1080 x 1920 unless set.
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
    // The part of the screen free of notches and rounded corners, in pixels; the whole screen unless
    // set (it follows the screen size until then).
    static Rect SafeArea();
    static void SetSafeArea(const Rect& area);

    static NetworkReachability InternetReachability();  // ViaLocalArea unless set
    static void SetInternetReachability(NetworkReachability reachability);

    // From the locale of the environment (LC_ALL, else LC_MESSAGES, else LANG), English when none
    // says otherwise; fixed once set.
    static SystemLanguage GetSystemLanguage();
    static void SetSystemLanguage(SystemLanguage language);
    // The language of a locale name such as "zh_CN.UTF-8", "ja_JP", "en"; English for "", "C",
    // "POSIX" and unknown languages. zh_CN / zh_SG / zh_Hans give ChineseSimplified, zh_TW / zh_HK /
    // zh_MO / zh_Hant ChineseTraditional, a bare "zh" Chinese.
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    // The clipboard: kept in memory, and handed to the host's clipboard too while a host handler
    // is set (the desktop window sets one; a handler is called outside the device's lock).
    static std::string ClipboardText();
    static void SetClipboardText(std::string_view text);
    static void SetClipboardHandler(std::function<void(const std::string&)> handler);

    // Asks the host to open a web address. Headless: logs "Device.OpenURL: <url>" and keeps it.
    static void OpenURL(std::string_view url);
    static std::string LastOpenedURL();

    // Asks the application to end. Sets QuitRequested() and calls the quit handler when one is set
    // (the application loop installs one).
    static void Quit();
    static bool QuitRequested();
    static void SetQuitHandler(std::function<void()> handler);

    // Everything back to the defaults (the stored device id is read again on next use; the recovery
    // source stays).
    static void ResetForTests();
};

}  // namespace engine
