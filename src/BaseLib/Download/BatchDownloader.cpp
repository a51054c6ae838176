/*
 * Downloads queued files one at a time, each with up to three tries on the same address. MoveNext
 * copies the front record into the current-file fields, LoadCurrent starts the request, and the
 * request's callbacks either finish the file or send it again. All tries of a file share one wait
 * object, which keeps waiting until a try succeeds or the third fails. The caller therefore reads
 * Error() once the wait has ended: empty means the file arrived.
 */
#include "BaseLib/Download/BatchDownloader.h"

#include <chrono>

#include "BaseLib/Net/WebRequestExtensions.h"
#include "BaseLib/Utils/FileUtil.h"
#include "BaseLib/Utils/Logger.h"
#include "engine/Content/ContentPath.h"
#include "engine/Net/HttpClient.h"

namespace BaseLib {

BatchDownloader::BatchDownloader() = default;

// The token expires before the request is disposed, so a callback that Dispose might trigger, or
// one that comes later, finds it expired and leaves this object alone.
BatchDownloader::~BatchDownloader() {
    m_alive.reset();
    if (m_request) m_request->Dispose();
}

bool BatchDownloader::AddFile(const std::string& dir, const std::string& url, const std::string& fileName, int64_t size,
                              const std::string& md5, const std::string& ver) {
    // The name is appended to both the address and the target folder, so it must not be able to
    // lead out of either.
    if (!engine::ContentPath::IsSafeRelative(fileName) || fileName.find('/') != std::string::npos) {
        Logger::LogError("BatchDownloader.AddFile() => refused file name: it is not one plain file name");
        return false;
    }
    DownloadInfo info;
    info.url = FileUtil::FormatPath(url);
    info.dir = FileUtil::FormatPath(dir);
    info.fileName = fileName;
    info.fileSize = size;
    info.fileMD5 = md5;
    info.fileVer = ver;
    _downloadInfoQueue.push_back(std::move(info));
    contentSize += size;
    totalFileCnt = static_cast<int32_t>(_downloadInfoQueue.size());
    return true;
}

bool BatchDownloader::MoveNext() {
    if (_downloadInfoQueue.empty()) return false;
    _currentDownloadInfo = std::move(_downloadInfoQueue.front());
    _downloadInfoQueue.pop_front();
    m_hasCurrent = true;
    const std::string& name = _currentDownloadInfo.fileName;
    size_t slash = name.find_last_of('/');
    _CurrentContentName = slash == std::string::npos ? name : name.substr(slash + 1);
    currentContentMD5 = _currentDownloadInfo.fileMD5;
    currentContentSize = _currentDownloadInfo.fileSize;
    return true;
}

InternalYieldInstruction& BatchDownloader::LoadCurrent(bool /*overrideFile*/, bool /*urlGet*/) {
    // A second call while a download runs gets the same wait object back and starts nothing.
    if (_loadYieldInstruction.KeepWaiting()) return _loadYieldInstruction;
    if (!m_hasCurrent) {
        error = "no current file";
        return _loadYieldInstruction;
    }
    error.clear();
    _curDownloadStep = DownloadStep::CdnUrl;
    SendCurrent();
    return _loadYieldInstruction;
}

void BatchDownloader::SendCurrent() {
    _CurrentDownUrl = _currentDownloadInfo.url + _currentDownloadInfo.fileName;
    // The time-out the request really has (the client's download time-out), in whole seconds.
    const auto timeout = engine::HttpClient::Instance().GetSettings().downloadTimeout;
    // Rounded up, so a time-out of 1500 ms is shown as 2 s.
    _CurrentTimeOut = static_cast<int32_t>(std::chrono::ceil<std::chrono::seconds>(timeout).count());
    auto request = WebRequest::Get(_CurrentDownUrl);
    // A declared size of 0 means unknown; no length is then demanded of the body.
    if (currentContentSize > 0) request->SetExpectedSize(static_cast<uint64_t>(currentContentSize));
    // Streamed to the file, which is replaced only when the whole body has arrived (missing
    // folders are created by the download).
    request->SetDownloadPath(_currentDownloadInfo.dir + _currentDownloadInfo.fileName);
    m_request = request;
    // Set before sending: a callback that ran inside SendWebRequest would otherwise end the wait
    // first, and this line would then leave it waiting for good.
    _loadYieldInstruction.InternalSetWaiting(true);
    std::weak_ptr<int> alive = m_alive;
    WebRequestExtensions::SendWebRequest(
        request,
        [this, alive] {
            if (!alive.expired()) OnSuccess();
        },
        [this, alive](const std::string& message) {
            if (!alive.expired()) OnFailure(message);
        },
        0);
}

void BatchDownloader::OnSuccess() {
    // Adds the declared size, the unit contentSize is summed in. Dropping the request below takes
    // away the current file's share, so the file is not counted twice.
    _downloadedContentSize += currentContentSize;
    _loadYieldInstruction.InternalSetWaiting(false);
    m_request.reset();
}

// Moves to the next step and sends again, or gives up after the third. The messages of the first
// two failures are dropped, and the wait object stays waiting between tries.
void BatchDownloader::OnFailure(const std::string& message) {
    m_request.reset();
    switch (_curDownloadStep) {
        case DownloadStep::CdnUrl:
            _curDownloadStep = DownloadStep::BackupCdnUrl;
            SendCurrent();
            return;
        case DownloadStep::BackupCdnUrl:
            _curDownloadStep = DownloadStep::BackToSource;
            SendCurrent();
            return;
        case DownloadStep::BackToSource:
            error = message.empty() ? std::string("download failed") : message;
            _loadYieldInstruction.InternalSetWaiting(false);
            return;
    }
}

int64_t BatchDownloader::CurrentDownloadedContentSize() const {
    if (!m_request) return 0;
    return static_cast<int64_t>(static_cast<double>(m_request->DownloadProgress()) *
                                static_cast<double>(currentContentSize));
}

int64_t BatchDownloader::DownloadedContentSize() const {
    if (m_request && _loadYieldInstruction.KeepWaiting()) return _downloadedContentSize + CurrentDownloadedContentSize();
    return _downloadedContentSize;
}

float BatchDownloader::ContentProgress() const {
    if (contentSize <= 0) return 0.0f;
    // With declared sizes 100 and 300, the first file done and the second half received, this is
    // (100 + 150) / 400 = 0.625.
    return static_cast<float>(static_cast<double>(DownloadedContentSize()) / static_cast<double>(contentSize));
}

float BatchDownloader::CurrentContentProgress() const { return m_request ? m_request->DownloadProgress() : 0.0f; }

uint64_t BatchDownloader::CurrentReceivedBytes() const { return m_request ? m_request->DownloadedBytes() : 0; }

}  // namespace BaseLib
