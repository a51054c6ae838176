// A first-in first-out queue of file downloads. The caller takes the next file with MoveNext,
// starts it with LoadCurrent and polls the returned wait object once per frame. Each file gets
// three tries on its address (DownloadStep); after the third failure Error() holds the last error
// text. The body is streamed to dir + fileName and replaces an existing file only once the whole
// body has arrived, so a failed try never leaves a half-written file in place.
//
// A file whose record declares a size must arrive with exactly that many bytes; one that does not
// is a failed try. Each try has the client's download time-out and low-speed limit
// (engine::HttpClient's settings): a server that stalls or trickles fails the try too.
// CurrentTimeOut gives the time-out in use, in seconds.
//
// Progress counts the declared sizes: a finished file counts with the size its record declared.
// Main thread only; dropping the downloader abandons the request in flight.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "BaseLib/Download/DownloadInfo.h"
#include "BaseLib/Download/DownloadStep.h"
#include "BaseLib/Download/InternalYieldInstruction.h"
#include "BaseLib/Net/WebRequest.h"

namespace BaseLib {

class BatchDownloader {
public:
    static constexpr int32_t kTries = 3;

    BatchDownloader();
    ~BatchDownloader();
    BatchDownloader(const BatchDownloader&) = delete;
    BatchDownloader& operator=(const BatchDownloader&) = delete;

    // Queues a file; `dir` and `url` get a trailing "/". A file name that is not one plain name
    // (folders, "..", absolute, control characters) is refused: false, logged, nothing queued.
    bool AddFile(const std::string& dir, const std::string& url, const std::string& fileName, int64_t size,
                 const std::string& md5, const std::string& ver);
    // Takes the next file; false when the queue is empty.
    bool MoveNext();
    // Starts the current file unless its download runs already; both flags are ignored. Without a
    // current file the wait object is not waiting and Error() says so.
    InternalYieldInstruction& LoadCurrent(bool overrideFile = false, bool urlGet = false);

    // ---- what the caller reads -------------------------------------------------------------
    int64_t ContentSize() const { return contentSize; }  // sum of the declared sizes added
    const std::string& CurrentDownUrl() const { return _CurrentDownUrl; }
    int32_t CurrentTimeOut() const { return _CurrentTimeOut; }
    const std::string& CurrentContentName() const { return _CurrentContentName; }
    int64_t CurrentContentSize() const { return currentContentSize; }
    const std::string& CurrentContentMD5() const { return currentContentMD5; }
    int32_t TotalFileCnt() const { return totalFileCnt; }
    const std::string& Error() const { return error; }
    DownloadStep CurrentDownloadStep() const { return _curDownloadStep; }

    // The current request's progress (0 to 1) times the current file's declared size, truncated.
    int64_t CurrentDownloadedContentSize() const;
    // Declared sizes of the files finished, plus the current file's share while it downloads.
    int64_t DownloadedContentSize() const;
    // DownloadedContentSize / ContentSize; 0 while the total is 0 (no file declared a size).
    float ContentProgress() const;
    // The current request's own progress, 0 to 1 (0 while the server has not told the size).
    float CurrentContentProgress() const;
    // Bytes of the current request received so far (for a total that is not known).
    uint64_t CurrentReceivedBytes() const;
    bool IsCurrentLoadOk() const { return !_loadYieldInstruction.KeepWaiting(); }
    // totalFileCnt - files still queued + 1.
    int32_t CurrentFileIndex() const { return totalFileCnt - static_cast<int32_t>(_downloadInfoQueue.size()) + 1; }

private:
    void SendCurrent();
    void OnSuccess();
    void OnFailure(const std::string& message);

    int64_t contentSize = 0;
    std::string _CurrentDownUrl;
    int32_t _CurrentTimeOut = 0;
    std::string _CurrentContentName;
    int64_t currentContentSize = 0;
    std::string currentContentMD5;
    int32_t totalFileCnt = 0;
    std::string error;
    std::deque<DownloadInfo> _downloadInfoQueue;
    InternalYieldInstruction _loadYieldInstruction;
    DownloadInfo _currentDownloadInfo;
    bool m_hasCurrent = false;
    std::shared_ptr<WebRequest> m_request;
    DownloadStep _curDownloadStep = DownloadStep::CdnUrl;
    int64_t _downloadedContentSize = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // callbacks check it
};

}  // namespace BaseLib
