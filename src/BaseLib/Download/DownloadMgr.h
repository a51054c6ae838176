// The content update: reads the remote version file, decides whether the remote content is newer
// than the device's, downloads the one update archive from the device's content version to the
// remote one, unpacks it into the persistent content root and has AssetBundleMgr reload.
//
// Remote layout below the content address (gameAssetRemoteUrl, https or loopback http only):
//   <address>/Android/Ver.dis                                   the remote version record
//   <address>/Android/<application version>/<archive name>      the update archives
//
// Outside input is checked before it is used: the remote ResVer must be digits and dots (fields
// that fit 32 bits, 64 characters at most) before it becomes part of the archive name or address,
// else it is logged as refused; the archive must arrive with the size the record declares (when
// it declares one); an archive whose unpacking fails, or that does not carry a complete content
// copy of the remote version whose packages match the size and MD5 of its package index, counts
// as a failed pass and leaves the previous content in use (ZipHelper stages and swaps).
//
// Nothing is skipped silently: an unreadable remote version file, a remote record made for a
// newer application, and the time-outs in use are logged.
//
// Main thread only. A single instance (SingleInstance).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BaseLib/AssetBundle/ResVersion.h"
#include "BaseLib/Module/SingleInstance.h"
#include "engine/Routines/Task.h"

namespace BaseLib {

class DownloadMgr : public SingleInstance<DownloadMgr> {
    friend class SingleInstance<DownloadMgr>;

public:
    static constexpr int32_t kPasses = 3;
    // Seconds the remote version file may take by default (SetVersionFileTimeOut). The archive
    // download has the client's download time-out and low-speed limit (engine::HttpClient).
    static constexpr int32_t kDefaultVersionFileTimeOut = 10;
    static constexpr size_t kMaxVersionFileBytes = 1024 * 1024;

    // The time-out of the remote version file request, in seconds (at least 1). A server that
    // accepts the connection and never answers costs start-up no more than this: the update is
    // then skipped (logged) and the present content used.
    static void SetVersionFileTimeOut(int32_t seconds);
    static int32_t VersionFileTimeOut();

    ~DownloadMgr();

    // Builds the remote addresses from SetUpConfig::Instance()'s gameAssetRemoteUrl.
    void Init();
    // The same from `gameAssetRemoteUrl`. An address that is not https (or http to a loopback
    // host), or an application version that is not digits and dots, is refused (logged): the
    // addresses stay empty and StartDownload makes no request. Also repairs an interrupted
    // content swap of an earlier run.
    void Init(std::string_view gameAssetRemoteUrl);

    // The whole remote check and update.
    engine::Task<> StartDownload(bool isShowProgress);
    // The decision on the remote record already read (at most kPasses passes).
    engine::Task<> CheckRemote();
    // True when the running application is older than the one the record (or, given none, the
    // remote record read by the last StartDownload) was made for: the versions are compared field
    // by field as integers, a missing field counting 0 ("1.2" equals "1.2.0"); a field that is not
    // a number answers false, and so does no record at all.
    bool NeedUpdateAppVersion(const ResVersion* resVersion = nullptr) const;
    // The comparison itself: true when `appVersion` is older than `recordVersion`.
    static bool IsAppOlder(std::string_view appVersion, std::string_view recordVersion);
    // Download, unpack and delete the archive; sets DownloadError() on failure.
    engine::Task<> StartDownloadAssets();
    // The text of a file under the remote root; nullopt on any error.
    engine::Task<std::optional<std::string>> GetRemoteRootDataAsync(std::string file);
    // The body of a GET; nullopt on any error.
    engine::Task<std::optional<std::vector<uint8_t>>> Download(std::string url);

    // The loading view's line and bar while the archive downloads. With a total of 0 (the record
    // declared no size) the request's own figures are shown: the bytes received and its progress.
    struct ProgressInfo {
        std::string text;
        float progress = 0;  // 0 to 1
    };
    static ProgressInfo DownloadProgress(int64_t downloaded, int64_t total, uint64_t receivedBytes,
                                         float requestProgress, const std::string& name);

    // "<n>B", "<n>KB", "<n>MB" with integer divisions.
    static std::string FormatFileSize(int64_t size);
    static std::string GetTargetName();
    // Digits and dots: one or more decimal fields that fit a signed 32-bit integer, separated by
    // single dots, 64 characters at most.
    static bool IsVersionText(std::string_view version);

    // ---- state (read by tests and the shell) ------------------------------------------------
    const std::string& RemoteRootUrl() const { return _remoteRootUrl; }
    const std::string& RemoteVersionUrl() const { return _remoteVersionUrl; }
    const std::optional<ResVersion>& RemoteResVersion() const { return _remoteResVersion; }
    bool DownloadError() const { return _downloadError; }
    int32_t RepeatCount() const { return _repeatCount; }

private:
    DownloadMgr();

    bool _downloadError = false;
    int32_t _repeatCount = kPasses;
    std::string _remoteRootUrl;
    std::string _remoteVersionUrl;
    bool _isShowProgress = false;
    std::optional<ResVersion> _remoteResVersion;
    static inline int32_t s_versionFileTimeOut = kDefaultVersionFileTimeOut;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // routines check it after each wait
};

}  // namespace BaseLib
