// The client's settings file, "client.json" (by default in the content root), with command-line
// overrides. A JSON object with these keys, every one optional:
//
//   openDebug             bool    the logger switch                               (true)
//   showFPS               bool    the on-screen log and frame-rate tool           (false)
//   useRemoteAssetBundle  bool    check the remote content and download updates   (false)
//   gameAssetRemoteUrl    string  base address of the remote content              ("")
//   appStoreUpdateUrl     string  the store page of the application               ("")
//   version               string  the version label                               ("")
//   serverUrl             string  the game server's base address    (HttpRequestHelper's default)
//   signingKey            string  the request signing key            (HttpRequestHelper's default)
//   archivePassword       string  the update archive password        (AssetBundleConst's default)
//   versionFileTimeOut    int     seconds the remote version file may take (1-3600)          (10)
//   downloadTimeOut       int     seconds an archive download may take (1-86400)            (600)
//   downloadLowSpeedLimit int     bytes a second below which a download...  (0: no limit)  (1024)
//   downloadLowSpeedTime  int     ...for this many seconds is cut off (1-3600)               (30)
//   h5Accounts            texts   the account numbers the login window accepts in a browser host
//                                 (a list of texts, each non-empty and without "|")           ([])
//
// serverUrl, signingKey and archivePassword are left out to keep the built-in defaults (build
// settings). Unknown keys in the file are warned about and ignored (a newer file may carry more);
// an override of an unknown key is an error. The values of the signing key and the archive
// password - and of any unknown key, which may be a misspelt one - are never logged; neither is
// the server address, nor the accounts. Overrides are "key=value" texts (the client's --set), applied after the
// file; booleans are "true"/"false" (or 1/0), numbers decimal digits, lists comma-separated texts
// (an empty value: an empty list).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BaseLib {

class SetUpConfig;

class ClientSettings {
public:
    static constexpr const char* kFileName = "client.json";
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    bool openDebug = true;
    bool showFPS = false;
    bool useRemoteAssetBundle = false;
    std::string gameAssetRemoteUrl;
    std::string appStoreUpdateUrl;
    std::string version;
    std::optional<std::string> serverUrl;        // none: the built-in default
    std::optional<std::string> signingKey;       // none: the built-in default
    std::optional<std::string> archivePassword;  // none: the built-in default
    int32_t versionFileTimeOut = 10;
    int32_t downloadTimeOut = 600;
    int32_t downloadLowSpeedLimit = 1024;
    int32_t downloadLowSpeedTime = 30;
    // The browser host's allow-list of accounts. Nothing in the game fills it, so it is a setting;
    // the client hands it to the login window. Empty: no browser-host log-in is accepted.
    std::vector<std::string> h5Accounts;

    // engine::Paths::ContentRoot() + "/client.json".
    static std::string DefaultPath();

    // Reads the file at `path`, then applies `overrides`. A missing file gives the built-in values
    // when `mustExist` is false (with a warning), else an error. nullopt (logged) for a file that
    // cannot be read or is not a JSON object, a value of the wrong type, or a malformed override.
    static std::optional<ClientSettings> Load(const std::string& path, bool mustExist,
                                              const std::vector<std::string>& overrides = {});
    // The same from JSON text; `origin` names it in messages.
    static std::optional<ClientSettings> Parse(std::string_view json, const std::string& origin);

    // One "key=value" override. False (logged) for a text without "=", an unknown key or a value
    // that does not fit the key.
    bool ApplyOverride(std::string_view keyValue);
    static bool IsKnownKey(std::string_view key);
    static bool IsSecretKey(std::string_view key);

    // The start-up object's settings.
    void ApplyTo(SetUpConfig& config) const;
    // The server address, the signing key and the archive password, where given, and the time-outs
    // to their owners (HttpRequestHelper, AssetBundleConst, DownloadMgr, engine::HttpClient). False
    // (logged, without the values) when one is refused: a server address that is not https (or
    // http to a loopback host), a malformed signing key, an empty archive password.
    bool ApplyServices() const;

private:
    bool SetString(std::string_view key, std::string value);
    bool SetBool(std::string_view key, bool value);
    // False (logged, without the values) for an empty text or one holding "|" in the list.
    bool SetList(std::string_view key, std::vector<std::string> values, const std::string& origin);
    // False (logged) for a value outside the key's range.
    bool SetNumber(std::string_view key, int64_t value, const std::string& origin);
};

}  // namespace BaseLib
