/*
 * Holds process-wide facts about the device and the application, such as identity, language,
 * screen size, clipboard and quit request, in one State behind one mutex. Accessors lock it and
 * return copies, so no reference to guarded data gets out. The clipboard and quit handlers and the
 * log messages run after the lock is released, because the mutex is not recursive and they may
 * call back into Device. The device id is worked out on first use from two files, a recovery
 * source or random numbers, and then cached.
 */
#include "engine/Platform/Device.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <utility>
#include <vector>
#include <sstream>

#include <fmt/format.h>

#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/Log.h"
#include "engine/Platform/Paths.h"

namespace engine {

namespace {

// The initial values of platform, version, product, screen size and reachability are repeated in
// ResetForTests, so a change here belongs there too.
struct State {
    std::mutex mu;
    std::optional<std::string> deviceId;
    // True when the primary file holds the id, so that the next run can find it again.
    bool deviceIdKept = false;
    std::string recoveryName;
    std::function<std::optional<std::string>()> recovery;
    std::string platform = "Linux";
    std::string version = "1.0.0";
    std::string product = "LaneBattle";
    int width = 1080, height = 1920;
    // Unset means the whole screen.
    std::optional<Rect> safeArea;
    NetworkReachability reachability = NetworkReachability::ViaLocalArea;
    // Unset until first asked for or set.
    std::optional<SystemLanguage> language;
    std::string clipboard;
    std::function<void(const std::string&)> clipboardHandler;
    std::string lastUrl;
    bool quit = false;
    std::function<void()> quitHandler;
};

State& S() {
    static State s;
    return s;
}

// Accepts just the form NewDeviceId makes; upper-case digits are refused.
bool IsDeviceId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewDeviceId() {
    std::random_device rd;
    std::string id;
    // Padding to eight digits keeps the length at 4 * 8 = 32, which IsDeviceId demands: a draw of
    // 255 adds "000000ff".
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", static_cast<uint32_t>(rd()));
    return id;
}

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
    return s.substr(b);
}

// The check value of the second copy (FNV-1a of the id), so that a damaged copy is told from a
// good one.
std::string CheckValue(const std::string& id) {
    uint32_t h = 2166136261u;
    // Unsigned arithmetic wraps at 32 bits, as this hash needs, and unsigned char keeps bytes
    // above 127 from being sign-extended.
    for (unsigned char c : id) h = (h ^ c) * 16777619u;
    return fmt::format("{:08x}", h);
}

// The whole text of a file; none when it is not there or cannot be read. `present`: it is there.
std::optional<std::string> ReadWhole(const std::string& path, bool& present) {
    std::error_code ec;
    // With an error code given, exists does not throw; a failed lookup counts as not there.
    present = std::filesystem::exists(path, ec);
    if (!present) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    // A file that cannot be opened has failed without reaching its end, so it gives none. An empty
    // file gives an empty string, which later fails the id check.
    if (!in && !in.eof()) return std::nullopt;
    return buf.str();
}

// "<id> <check value>": the id when the check value fits it.
std::optional<std::string> CheckedId(const std::string& text) {
    const std::string t = Trimmed(text);
    const size_t space = t.find(' ');
    if (space == std::string::npos) return std::nullopt;
    const std::string id = t.substr(0, space);
    // Everything after the first space must equal the check value, so extra text behind it also
    // makes the copy invalid.
    if (!IsDeviceId(id) || t.substr(space + 1) != CheckValue(id)) return std::nullopt;
    return id;
}

// Changes ASCII letters only, so the result does not depend on the process locale.
std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// The names stand in the POSIX order of precedence, and an empty variable counts as unset. The
// first one with a value decides, even when its language is not in the table and English results.
SystemLanguage LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) return Device::LanguageFromLocale(v);
    }
    return SystemLanguage::English;
}

}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
    // Indexed by the enumerator's value, so the names must stay in the order of SystemLanguage.
    static const char* const kNames[] = {
        "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
        "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew",
        "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian",
        "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian",
        "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified",
        "ChineseTraditional", "Unknown"};
    int i = static_cast<int>(language);
    if (i < 0 || i >= static_cast<int>(std::size(kNames))) return "Unknown";
    return kNames[i];
}

SystemLanguage Device::LanguageFromLocale(std::string_view locale) {
    // "language[_territory][.codeset][@modifier]"; also accepts '-' between language and the rest.
    std::string s = Lower(locale);
    // Example: "pt_BR.UTF-8" is lowered and cut to "pt_br", then split into "pt" and "br", which
    // gives Portuguese.
    size_t cut = s.find_first_of(".@");
    if (cut != std::string::npos) s.resize(cut);
    std::string lang = s, rest;
    size_t sep = s.find_first_of("_-");
    if (sep != std::string::npos) {
        lang = s.substr(0, sep);
        rest = s.substr(sep + 1);
    }
    if (lang == "zh") {
        // rfind with position 0 is a prefix test, so a script followed by a territory matches too:
        // "zh-Hant-TW" leaves "hant-tw", which is traditional Chinese.
        if (rest == "cn" || rest == "sg" || rest.rfind("hans", 0) == 0) return SystemLanguage::ChineseSimplified;
        if (rest == "tw" || rest == "hk" || rest == "mo" || rest.rfind("hant", 0) == 0)
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    struct Code {
        const char* code;
        SystemLanguage language;
    };
    // Several codes may lead to one language, such as the older "iw" and "in" beside "he" and
    // "id". The codes are lower case because the input has been lowered.
    static const Code kCodes[] = {
        {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
        {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},     {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English},   {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},   {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
        {"el", SystemLanguage::Greek},     {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic},  {"id", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},   {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},    {"lv", SystemLanguage::Latvian},    {"lt", SystemLanguage::Lithuanian},
        {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian},  {"no", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},    {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian},   {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},   {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},   {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
    };
    for (const Code& c : kCodes)
        if (lang == c.code) return c.language;
    // Locales such as "C" and "POSIX", which name no language, end here as well.
    return SystemLanguage::English;
}

// Takes the id from the primary file, unless a valid second copy differs; then from that copy, the
// recovery source or, last, a new random id. The copy wins a disagreement because it carries a
// check value: a primary with one digit changed to another still looks like an id, while a copy
// damaged that way fails its check. The files are then brought in line with the chosen id.
std::string Device::DeviceUniqueIdentifier() {
    std::vector<std::pair<LogType, std::string>> messages;  // logged once the lock is let go
    std::string id;
    {
        // Held through the file work, so that two threads asking first at the same moment cannot
        // each make an id.
        std::lock_guard lk(S().mu);
        if (S().deviceId) return *S().deviceId;
        const std::string path = Paths::DataRoot() + "/" + kDeviceIdFile;
        const std::string copyPath = Paths::DataRoot() + "/" + kDeviceIdCopyFile;
        bool primaryThere = false, copyThere = false;
        const std::optional<std::string> primaryText = ReadWhole(path, primaryThere);
        const std::optional<std::string> copyText = ReadWhole(copyPath, copyThere);
        std::optional<std::string> primary;
        if (primaryText && IsDeviceId(Trimmed(*primaryText))) primary = Trimmed(*primaryText);
        const std::optional<std::string> copy = copyText ? CheckedId(*copyText) : std::nullopt;

        // Where the id comes from when "device_id" does not give it: its second copy, the recovery
        // source, or (nothing holds it) a new one.
        std::string from;
        bool recovered = false;
        // The primary stands when the copy is missing, damaged or equal to it.
        if (primary && (!copy || *copy == *primary)) {
            id = *primary;
            if (copyThere && !copy)
                messages.emplace_back(LogType::Warning, fmt::format("Device: '{}' is damaged; it is written again", copyPath));
        } else if (copy) {
            id = *copy;
            from = "its second copy";
            // The source runs with the lock held, so it must not call Device functions that take
            // the lock. An answer that lacks the id form is ignored.
            recovered = true;
        } else if (std::optional<std::string> r = S().recovery ? S().recovery() : std::nullopt; r && IsDeviceId(*r)) {
            id = *r;
            from = S().recoveryName;
            recovered = true;
        } else {
            id = NewDeviceId();
        }
        // Keep what was there: the id is the player's identity at the server.
        std::error_code ec;
        // An empty primary is unequal to any id, so unreadable content is set aside as well as a
        // differing id. The comma runs the copy first and then yields whether it succeeded. This
        // must come before the write below, which replaces the file.
        const bool keptAside = primaryThere && primary != id &&
                               (std::filesystem::copy_file(path, path + ".bad", std::filesystem::copy_options::overwrite_existing, ec), !ec);
        const std::string aside = keptAside ? fmt::format(" (the damaged file is kept as '{}.bad')", path) : std::string();
        if (recovered) {
            messages.emplace_back(LogType::Error,
                                  fmt::format("Device: '{}' {}; the device id is recovered from {}{}", path,
                                              !primaryThere ? "is missing" : primary ? "differs from its checked second copy" : "does not hold a device id",
                                              from, aside));
        } else if (primaryThere && !primary) {
            // Reached only when a file was there. A missing primary with no other source is
            // treated as a first run and logs no error.
            messages.emplace_back(LogType::Error,
                                  fmt::format("Device: '{}' does not hold a device id and nothing else does; a new one is made{}", path, aside));
        }

        std::string why;
        bool kept = primary == id;
        if (!kept) {
            kept = AtomicFile::Write(path, id, &why);
            if (!kept)
                messages.emplace_back(LogType::Error,
                                      fmt::format("Device: cannot store the device id: {}; this run plays under an identity "
                                                  "the next run will not have, so its progress cannot be kept", why));
        }
        // Written only once the primary holds the id, and only when the copy is missing, damaged
        // or different. Failure is just a warning, as the primary can still supply the id.
        if (kept && copy != id && !AtomicFile::Write(copyPath, id + " " + CheckValue(id) + "\n", &why))
            messages.emplace_back(LogType::Warning, fmt::format("Device: cannot store the second copy of the device id: {}", why));
        // Cached even when storing failed, so the id stays the same for the rest of the run.
        S().deviceId = id;
        S().deviceIdKept = kept;
    }
    for (const auto& [type, text] : messages) Log::Write(type, text);
    return id;
}

bool Device::DeviceIdKept() {
    // Makes sure the flag has been worked out. It takes the lock itself, so it must come before
    // the guard below.
    DeviceUniqueIdentifier();
    std::lock_guard lk(S().mu);
    return S().deviceIdKept;
}

// Matters only before the id is first asked for; after that the cached id is returned without
// consulting the source.
void Device::SetIdRecovery(std::string name, std::function<std::optional<std::string>()> source) {
    std::lock_guard lk(S().mu);
    S().recoveryName = std::move(name);
    S().recovery = std::move(source);
}

std::string Device::Platform() {
    std::lock_guard lk(S().mu);
    return S().platform;
}
void Device::SetPlatform(std::string_view name) {
    std::lock_guard lk(S().mu);
    S().platform = name;
}
bool Device::IsMobilePlatform() {
    std::string p = Platform();
    // An exact, case-sensitive match: "android" is not taken as mobile.
    return p == "Android" || p == "iOS";
}

std::string Device::ApplicationVersion() {
    std::lock_guard lk(S().mu);
    return S().version;
}
void Device::SetApplicationVersion(std::string_view version) {
    std::lock_guard lk(S().mu);
    S().version = version;
}
std::string Device::ProductName() {
    std::lock_guard lk(S().mu);
    return S().product;
}
void Device::SetProductName(std::string_view name) {
    std::lock_guard lk(S().mu);
    S().product = name;
}

int Device::ScreenWidth() {
    std::lock_guard lk(S().mu);
    return S().width;
}
int Device::ScreenHeight() {
    std::lock_guard lk(S().mu);
    return S().height;
}
void Device::SetScreenSize(int width, int height) {
    std::lock_guard lk(S().mu);
    S().width = width;
    S().height = height;
}
Rect Device::SafeArea() {
    std::lock_guard lk(S().mu);
    if (S().safeArea) return *S().safeArea;
    // Computed on each call, so it follows later changes of the screen size; an area that was set
    // does not.
    return Rect{0, 0, static_cast<float>(S().width), static_cast<float>(S().height)};
}
void Device::SetSafeArea(const Rect& area) {
    std::lock_guard lk(S().mu);
    S().safeArea = area;
}

NetworkReachability Device::InternetReachability() {
    std::lock_guard lk(S().mu);
    return S().reachability;
}
void Device::SetInternetReachability(NetworkReachability reachability) {
    std::lock_guard lk(S().mu);
    S().reachability = reachability;
}

SystemLanguage Device::GetSystemLanguage() {
    std::lock_guard lk(S().mu);
    // The environment is read once and the answer kept. This runs under the lock, so
    // LanguageFromLocale must go on working without it.
    if (!S().language) S().language = LanguageFromEnvironment();
    return *S().language;
}
void Device::SetSystemLanguage(SystemLanguage language) {
    std::lock_guard lk(S().mu);
    S().language = language;
}

std::string Device::ClipboardText() {
    std::lock_guard lk(S().mu);
    return S().clipboard;
}
void Device::SetClipboardText(std::string_view text) {
    std::function<void(const std::string&)> handler;
    std::string copy(text);
    {
        std::lock_guard lk(S().mu);
        S().clipboard = copy;
        // Copied under the lock and called outside it, so the handler may read the clipboard or
        // replace itself without a deadlock.
        handler = S().clipboardHandler;
    }
    if (handler) handler(copy);
}
void Device::SetClipboardHandler(std::function<void(const std::string&)> handler) {
    std::lock_guard lk(S().mu);
    S().clipboardHandler = std::move(handler);
}

// Opens nothing itself: the address is remembered for LastOpenedURL and logged.
void Device::OpenURL(std::string_view url) {
    {
        std::lock_guard lk(S().mu);
        S().lastUrl = url;
    }
    Log::Info(fmt::format("Device.OpenURL: {}", url));
}
std::string Device::LastOpenedURL() {
    std::lock_guard lk(S().mu);
    return S().lastUrl;
}

void Device::Quit() {
    std::function<void()> handler;
    {
        std::lock_guard lk(S().mu);
        // Set before the handler runs, so the handler already sees QuitRequested as true. Quit
        // does not end the process; that is left to whoever reads the flag or handles the call.
        S().quit = true;
        handler = S().quitHandler;
    }
    if (handler) handler();
}
bool Device::QuitRequested() {
    std::lock_guard lk(S().mu);
    return S().quit;
}
void Device::SetQuitHandler(std::function<void()> handler) {
    std::lock_guard lk(S().mu);
    S().quitHandler = std::move(handler);
}

// Forgets the cached id but leaves the files alone, so the next request reads them again. The
// language is likewise taken from the environment anew, while the recovery source stays as set.
void Device::ResetForTests() {
    std::lock_guard lk(S().mu);
    State& s = S();
    s.deviceId.reset();
    s.deviceIdKept = false;
    s.platform = "Linux";
    s.version = "1.0.0";
    s.product = "LaneBattle";
    s.width = 1080;
    s.height = 1920;
    s.safeArea.reset();
    s.reachability = NetworkReachability::ViaLocalArea;
    s.language.reset();
    s.clipboard.clear();
    s.clipboardHandler = nullptr;
    s.lastUrl.clear();
    s.quit = false;
    s.quitHandler = nullptr;
}

}  // namespace engine
