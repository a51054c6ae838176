/*
 * Brings the local content up to the version a remote record announces. Init builds the remote
 * addresses and must run first, because StartDownload does nothing while they are empty.
 * StartDownload reads and checks the remote version file, CheckRemote decides whether an update
 * applies and repeats failed passes, and StartDownloadAssets fetches one archive and has it
 * checked and unpacked. The passes report through _downloadError, and failures are logged rather
 * than thrown, so the caller goes on with the present content. Each coroutine that uses members
 * after a wait first tests a weak copy of m_alive.
 */
#include "BaseLib/Download/DownloadMgr.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>

#include <fmt/format.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/AssetBundle/AssetBundleUtils.h"
#include "BaseLib/AssetBundle/PackageCheck.h"
#include "BaseLib/Download/BatchDownloader.h"
#include "BaseLib/Download/ZipHelper.h"
#include "BaseLib/Module/SetUpConfig.h"
#include "BaseLib/Net/WebRequest.h"
#include "BaseLib/Net/WebRequestExtensions.h"
#include "BaseLib/UI/Loading.h"
#include "BaseLib/Utils/Logger.h"
#include "BaseLib/Utils/ZString.h"
#include "engine/Routines/CompletionSource.h"
#include "engine/Net/HttpClient.h"
#include "engine/Net/Utf8.h"
#include "engine/Routines/Routines.h"

namespace BaseLib {

namespace fs = std::filesystem;

namespace {

// Splits at each dot and keeps empty fields: "1..2" gives "1", "" and "2", and an empty text gives
// one empty field, so the result is not empty. The views point into `text`, which must outlive
// them.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t dot = text.find('.', start);
        out.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return out;
        start = dot + 1;
    }
}

// A field of decimal digits that fits a signed 32-bit integer.
std::optional<int32_t> ReadField(std::string_view field) {
    if (field.empty()) return std::nullopt;
    // from_chars would accept a leading minus sign; this loop refuses it.
    for (char c : field)
        if (c < '0' || c > '9') return std::nullopt;
    int32_t v = 0;
    auto [p, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    // A value too large for the type ends here: 2147483647 is read, 2147483648 sets ec and gives
    // nullopt.
    if (ec != std::errc() || p != field.data() + field.size()) return std::nullopt;
    return v;
}

// The staging folder holds a whole content copy of `version`: its version file says so, and the
// package index and the manifest are there.
bool IsCompleteCopy(const std::string& staging, const std::string& version) {
    const fs::path root(staging);
    std::error_code ec;
    // The error_code overload makes a file system error count as a missing file instead of
    // throwing out of the unpack step.
    if (!fs::is_regular_file(root / std::string(AssetBundleConst::VersionFile), ec)) {
        Logger::LogError("DownloadMgr => the update archive has no version file");
        return false;
    }
    auto record = AssetBundleUtils::GetFileResVersion(root / std::string(AssetBundleConst::VersionFile));
    // Compared as text, not as numbers: an archive recording "1.02" is refused when "1.2" was
    // announced.
    if (!record || record->ResVer != version) {
        Logger::LogError("DownloadMgr => the update archive does not hold the content version " + version);
        return false;
    }
    if (!fs::is_regular_file(root / std::string(AssetBundleConst::AbAssetsInfoFile), ec) ||
        !fs::is_regular_file(root / std::string(AssetBundleConst::AssetsDirectory) /
                                 std::string(AssetBundleConst::AssetsDirectory),
                             ec)) {
        Logger::LogError("DownloadMgr => the update archive lacks the package index or the manifest");
        return false;
    }
    // Every package the new index lists must be the one it describes, before anything is swapped.
    if (!PackageCheck::CheckStagedCopy(staging, AssetBundleMgr::Instance().StreamingStructDic())) {
        Logger::LogError("DownloadMgr => the update's packages do not match its package index");
        return false;
    }
    return true;
}

}  // namespace

DownloadMgr::DownloadMgr() = default;

// Expires the token that suspended coroutines hold weakly, so they return on resuming without
// touching members.
DownloadMgr::~DownloadMgr() { m_alive.reset(); }

void DownloadMgr::Init() {
    SetUpConfig* config = SetUpConfig::Instance();
    if (!config) {
        Logger::LogError("DownloadMgr.Init() => there is no start-up object; no remote content address");
        // The empty address still runs the other Init, which clears the old addresses and recovers
        // an interrupted swap.
        Init(std::string_view());
        return;
    }
    Init(config->gameAssetRemoteUrl);
}

void DownloadMgr::Init(std::string_view gameAssetRemoteUrl) {
    // Cleared first, so that each early return below leaves no remote address and StartDownload
    // then does nothing.
    _remoteRootUrl.clear();
    _remoteVersionUrl.clear();
    // Comes before the address checks, so a swap that was cut short is dealt with even when no
    // remote content is configured.
    ZipHelper::RecoverInterruptedSwap(AssetBundleConst::PersistentDataPath());
    std::string base(gameAssetRemoteUrl);
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) {
        Logger::LogWarning("DownloadMgr.Init() => no remote content address is set");
        return;
    }
    std::string reason;
    if (!engine::HttpClient::IsAllowedUrl(base, &reason)) {
        Logger::LogError("DownloadMgr.Init() => the remote content address is refused: " + reason);
        return;
    }
    const std::string app = AssetBundleConst::ApplicationVersion();
    // The application version becomes a folder of the address below; digits and dots alone cannot
    // add a slash or any other special character to it.
    if (!IsVersionText(app)) {
        Logger::LogError("DownloadMgr.Init() => the application version is not digits and dots; no remote content");
        return;
    }
    // The root address serves the version file, which is shared by all application versions; the
    // longer one, with the application version as a further folder, serves the archives.
    _remoteRootUrl = ZString::Concat(base, "/", AssetBundleConst::Platform, "/");
    _remoteVersionUrl = ZString::Concat(base, "/", AssetBundleConst::Platform, "/", app, "/");
}

// Zero and negative values become 1 second.
void DownloadMgr::SetVersionFileTimeOut(int32_t seconds) { s_versionFileTimeOut = std::max(seconds, 1); }

int32_t DownloadMgr::VersionFileTimeOut() { return s_versionFileTimeOut; }

// Runs one update attempt from version file to unpacked content. It returns no result: an unset
// address, an unreadable file or a refused record ends it early, and the present content stays in
// use.
engine::Task<> DownloadMgr::StartDownload(bool isShowProgress) {
    std::weak_ptr<int> alive = m_alive;
    _repeatCount = kPasses;
    _isShowProgress = isShowProgress;
    if (_remoteRootUrl.empty()) co_return;  // refused or unset address: logged by Init
    const engine::HttpClient::Settings http = engine::HttpClient::Instance().GetSettings();
    Logger::Log(fmt::format(
        "DownloadMgr.StartDownload() => time-outs: the remote version file {} s; an archive download {} s, cut off "
        "below {} bytes/s for {} s",
        VersionFileTimeOut(), std::chrono::ceil<std::chrono::seconds>(http.downloadTimeout).count(),
        http.lowSpeedLimit, http.lowSpeedTime.count()));
    const std::string versionFile(AssetBundleConst::VersionFile);
    std::optional<std::string> text = co_await GetRemoteRootDataAsync(versionFile);
    if (alive.expired()) co_return;
    if (!text) {
        Logger::LogWarning(fmt::format("DownloadMgr.StartDownload() => the remote version file could not be read "
                                       "(time-out {} s); start-up goes on with the present content",
                                       VersionFileTimeOut()));
        co_return;
    }
    _remoteResVersion = AssetBundleUtils::GetResVersion(*text);
    if (!_remoteResVersion) {
        Logger::LogError("DownloadMgr.StartDownload() => the remote version file is malformed; the update is skipped");
        co_return;
    }
    // ResVer goes into the archive name and is compared field by field, so it is checked here,
    // before CheckRemote uses it. AppVer is not checked, which is why CheckRemote makes it
    // printable before logging it.
    if (!IsVersionText(_remoteResVersion->ResVer)) {
        Logger::LogError("DownloadMgr.StartDownload() => the remote content version is refused: it must be digits "
                         "and dots; the update is skipped");
        // Dropping the refused record keeps a later NeedUpdateAppVersion(nullptr) from answering
        // from it.
        _remoteResVersion.reset();
        co_return;
    }
    co_await CheckRemote();
}

// Makes passes until the content is updated, no update applies or _repeatCount runs out. Each pass
// asks for the local version again, so it judges the content as it is by then.
engine::Task<> DownloadMgr::CheckRemote() {
    std::weak_ptr<int> alive = m_alive;
    for (;;) {
        if (!_remoteResVersion) co_return;
        const ResVersion remote = *_remoteResVersion;
        const std::string latest = AssetBundleMgr::Instance().LatestAssetVersion();
        const std::string remoteApp = engine::Utf8::Printable(remote.AppVer, 64);  // not checked: shown only
        Logger::Log("DownloadMgr.CheckRemote:\nremoteAppVersion: " + remoteApp +
                    ", localResVersion:" + AssetBundleConst::ApplicationVersion() +
                    "\nremoteResVersion: " + remote.ResVer + ", localResVersion:" + latest + "\n");
        if (NeedUpdateAppVersion(nullptr)) {
            // The shell offers the application update from the same record.
            Logger::LogWarning("DownloadMgr.CheckRemote() => the remote content is made for application version " +
                               remoteApp + ", newer than this application's " +
                               AssetBundleConst::ApplicationVersion() + "; the content update is skipped");
            co_return;
        }
        if (!AssetBundleMgr::LoadPersistentVersion(remote.ResVer, latest)) {
            Logger::Log("DownloadMgr.CheckRemote() => 当前已是最新的资源,不需要更新!");
            co_return;
        }
        // The local version is the other half of the archive name, so it has to meet the same rule
        // as the remote one.
        if (!IsVersionText(latest)) {
            Logger::LogError("DownloadMgr.CheckRemote() => the local content version is not digits and dots; the "
                             "update is skipped");
            co_return;
        }
        _downloadError = false;
        co_await StartDownloadAssets();
        if (alive.expired()) co_return;
        if (!_downloadError) {
            // The loaded bundles are let go before the manager is initialised again, since the
            // unpack has just replaced the content they came from.
            AssetBundleMgr::Instance().UnloadAllAssetBundles(false);
            co_await AssetBundleMgr::Instance().Init(true);
            if (alive.expired()) co_return;
            Logger::Log("DownloadMgr.CheckRemote() => 更新完成");
            co_return;
        }
        // Counts down before testing: starting from 3, failed passes leave 2, 1 and 0, and the
        // third one ends the loop.
        if (--_repeatCount <= 0) co_return;
    }
}

bool DownloadMgr::NeedUpdateAppVersion(const ResVersion* resVersion) const {
    // A null argument means the record kept from the last StartDownload; with neither, the answer
    // is false.
    const ResVersion* record = resVersion ? resVersion : (_remoteResVersion ? &*_remoteResVersion : nullptr);
    if (!record) return false;
    return IsAppOlder(AssetBundleConst::ApplicationVersion(), record->AppVer);
}

// Compares field by field as integers, with a missing field counting as 0. "1.9" is older than
// "1.10" because 9 < 10, while "1.2" and "1.2.0" are equal and give false.
bool DownloadMgr::IsAppOlder(std::string_view appVersion, std::string_view recordVersion) {
    const auto app = SplitFields(appVersion), rec = SplitFields(recordVersion);
    const size_t n = std::max(app.size(), rec.size());
    for (size_t i = 0; i < n; ++i) {
        const bool hasA = i < app.size(), hasR = i < rec.size();
        // Fields with the same text are passed over without being parsed, so a non-numeric field
        // present in both versions does not stop the comparison.
        if (hasA && hasR && app[i] == rec[i]) continue;
        std::optional<int32_t> a = hasA ? ReadField(app[i]) : std::optional<int32_t>(0);
        std::optional<int32_t> r = hasR ? ReadField(rec[i]) : std::optional<int32_t>(0);
        // When differing fields cannot both be read as numbers the order is unknown; answering
        // false means no application update is asked for.
        if (!a || !r) return false;
        if (*a != *r) return *a < *r;
    }
    return false;
}

DownloadMgr::ProgressInfo DownloadMgr::DownloadProgress(int64_t downloaded, int64_t total, uint64_t receivedBytes,
                                                        float requestProgress, const std::string& name) {
    ProgressInfo info;
    if (total > 0) {
        // Keeps the text and the bar within the total. For 1572864 of 3145728 bytes the text reads
        // "1MB/3MB", as sizes are cut to whole units, and progress is 0.5.
        const int64_t shown = std::clamp<int64_t>(downloaded, 0, total);
        info.text = "update files total:" + FormatFileSize(shown) + "/" + FormatFileSize(total) + "\n" + name;
        info.progress = static_cast<float>(static_cast<double>(shown) / static_cast<double>(total));
    } else {
        // No size was declared: the request's own figures.
        info.text = "update files total:" + FormatFileSize(static_cast<int64_t>(receivedBytes)) + "\n" + name;
        info.progress = std::clamp(requestProgress, 0.0f, 1.0f);
    }
    return info;
}

// Performs one pass: download, check, unpack and swap, then removal of the archive. The outcome is
// left in _downloadError for CheckRemote, which must test its token before reading it.
engine::Task<> DownloadMgr::StartDownloadAssets() {
    std::weak_ptr<int> alive = m_alive;
    if (!_remoteResVersion) {
        _downloadError = true;
        co_return;
    }
    // Copied because the record is needed again after the waits below, when the member may have
    // changed.
    const ResVersion remote = *_remoteResVersion;
    // Lives in the coroutine's frame, so every return destroys it and abandons a request still in
    // flight.
    BatchDownloader downloader;
    const std::string zipName = AssetBundleUtils::GetBundleZipName(
        AssetBundleUtils::AndroidTargetName, AssetBundleMgr::Instance().LatestAssetVersion(), remote.ResVer);
    const std::string root = AssetBundleConst::PersistentDataPath();
    // The order matters: AddFile is reached only with a non-empty name and address. The update is
    // one archive from the local version to the remote one, so the queue holds a single file.
    if (zipName.empty() || _remoteVersionUrl.empty() ||
        !downloader.AddFile(root, _remoteVersionUrl, zipName, remote.GetZipSize(zipName), "", "")) {
        Logger::LogError("DownloadMgr.StartDownloadAssets() => no usable archive name or address; the update is skipped");
        _downloadError = true;
        co_return;
    }
    const int64_t total = downloader.ContentSize();
    Logger::Log(fmt::format("DownloadMgr.StartDownloadAssets() => 开始下载远程资源: totalFileCnt:{}, contentSize:{}",
                            downloader.TotalFileCnt(), total));
    if (_isShowProgress) Loading::ShowLoading("update files total:" + FormatFileSize(total), 0, true);
    _downloadError = false;
    while (downloader.MoveNext()) {
        InternalYieldInstruction& wait = downloader.LoadCurrent(false, false);
        while (wait.KeepWaiting()) {
            if (_isShowProgress) {
                // Turns the fraction back into bytes. With no declared size both factors are 0,
                // and DownloadProgress falls back on the received bytes.
                const int64_t downloaded = static_cast<int64_t>(static_cast<double>(downloader.ContentProgress()) *
                                                                static_cast<double>(total));
                ProgressInfo p = DownloadProgress(downloaded, total, downloader.CurrentReceivedBytes(),
                                                  downloader.CurrentContentProgress(), downloader.CurrentContentName());
                Loading::ShowLoading(p.text, p.progress, true);
            }
            co_await engine::EndOfFrame();
            // The token is tested after each frame's wait, before _isShowProgress is read again.
            if (alive.expired()) co_return;
        }
        // LoadCurrent clears the error and only the third failed try sets it, so an empty text
        // means the archive arrived.
        if (downloader.Error().empty()) {
            Logger::Log("下载完成 " + downloader.CurrentContentName());
        } else {
            Logger::LogError(fmt::format(
                "DownloadMgr.StartDownloadAssets() => 下载文件出错,文件url:{}, 文件名:{}, 设置的超时时间:{}, error:{}]",
                downloader.CurrentDownUrl(), downloader.CurrentContentName(), downloader.CurrentTimeOut(),
                downloader.Error()));
            _downloadError = true;
            break;
        }
    }
    // Joined without a separator, so the persistent path has to end with "/" to name the file that
    // AddFile's folder and name led to.
    const std::string zipFile = root + zipName;
    std::error_code ec;
    if (!_downloadError) {
        if (!fs::is_regular_file(zipFile, ec)) {
            Logger::LogError("DownloadMgr.StartDownloadAssets() => the downloaded archive is missing");
            _downloadError = true;
        } else {
            // Unpacking runs at once, on this thread.
            const std::string version = remote.ResVer;
            // The check runs on the staging folder before the swap, so an archive of the wrong
            // version or with mismatched packages does not replace the present content. It holds
            // its own copy of the version.
            const ZipHelper::StagedCheck check = [version](const std::string& staging) {
                return IsCompleteCopy(staging, version);
            };
            if (!ZipHelper::UnZipSync(zipFile, root, check)) {
                Logger::LogError("DownloadMgr.StartDownloadAssets() => the update archive " + zipName +
                                 " cannot be unpacked; the present content stays in use");
                _downloadError = true;
            }
        }
    }
    // The archive is not kept: after a good unpack it went with the old content, and a refused
    // one is downloaded anew by the next pass.
    if (fs::exists(zipFile, ec)) fs::remove(zipFile, ec);
}

// Returns the body as text, or nullopt when the request fails, the body is empty or it exceeds
// kMaxVersionFileBytes. `file` is taken by value because the coroutine uses it after suspending,
// when a caller's string could be gone.
engine::Task<std::optional<std::string>> DownloadMgr::GetRemoteRootDataAsync(std::string file) {
    if (_remoteRootUrl.empty()) co_return std::nullopt;
    std::shared_ptr<WebRequest> request = WebRequest::Get(_remoteRootUrl + file);
    // Turns the two callbacks into something to await. They hold copies of `done` and touch no
    // member, so they need no m_alive test.
    engine::CompletionSource<bool> done;
    WebRequestExtensions::SendWebRequest(
        request, [done]() mutable { done.TrySetResult(true); },
        [done](const std::string&) mutable { done.TrySetResult(false); }, VersionFileTimeOut());
    const bool ok = co_await done;
    if (!ok || request->Data().empty()) co_return std::nullopt;
    if (request->Data().size() > kMaxVersionFileBytes) {
        Logger::LogError("DownloadMgr.GetRemoteRootDataAsync() => the remote file " + file + " is too large");
        co_return std::nullopt;
    }
    co_return std::string(request->Data().begin(), request->Data().end());
}

// Fetches a whole body into memory. An empty body counts as success here and gives an empty
// vector, unlike in GetRemoteRootDataAsync; nullopt means the request failed.
engine::Task<std::optional<std::vector<uint8_t>>> DownloadMgr::Download(std::string url) {
    std::shared_ptr<WebRequest> request = WebRequest::Get(std::move(url));
    engine::CompletionSource<bool> done;
    WebRequestExtensions::SendWebRequest(
        request, [done]() mutable { done.TrySetResult(true); },
        [done](const std::string&) mutable { done.TrySetResult(false); }, 0);
    const bool ok = co_await done;
    if (!ok) co_return std::nullopt;
    co_return request->Data();
}

// Divides as integers, so sizes round down: 1023 gives "1023B", 1536 gives "1KB" and 1048575 gives
// "1023KB".
std::string DownloadMgr::FormatFileSize(int64_t size) {
    if (size < 1024) return fmt::format("{}B", size);
    if (size < 1048576) return fmt::format("{}KB", size / 1024);
    return fmt::format("{}MB", size / 1048576);
}

std::string DownloadMgr::GetTargetName() { return std::string(AssetBundleUtils::AndroidTargetName); }

// Accepts 1 to 64 characters of dot-separated decimal fields. "1.2.3" passes; "1..2", "1.2." and
// ".." fail on an empty field and "v1" on its letter, so an accepted text can stand in a path or
// address.
bool DownloadMgr::IsVersionText(std::string_view version) {
    if (version.empty() || version.size() > 64) return false;
    for (std::string_view field : SplitFields(version))
        if (!ReadField(field)) return false;  // compared as integers later: a field must fit
    return true;
}

}  // namespace BaseLib
