/*
 * Cuts the byte stream of one TCP connection into messages and carries them from the I/O thread to
 * the main thread. Received chunks fill the record in _socketData; a finished record moves to the
 * message queue, Update hands it to the handler, resets it and puts it in the pool, and the
 * receiving side takes its next record from there. Errors have a queue of their own, and connect
 * results pass through m_completions. Sending joins header and body into one buffer and gives it
 * to the TcpHelper.
 */
#include "BaseLib/Net/SocketHelper.h"
#include "BaseLib/Utils/Logger.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/Core/FrameHooks.h"
#include "engine/Platform/Log.h"

namespace BaseLib {

namespace {
void LogError(std::string_view text) { Logger::LogError(text); }
}  // namespace

SocketHelper::SocketHelper() : _socketData(std::make_unique<SocketData>()) {
    m_hookToken = engine::AddFrameHook(engine::FramePhase::Update, [this] { DispatchCompletions(); });
    _tcpHelper = std::make_unique<TcpHelper>(static_cast<TcpHelper::Receiver&>(*this));
}

// The hook goes first so that no dispatch starts during teardown. Destroying the TcpHelper then
// joins its thread while the queues and m_completions, which its callbacks still use, exist.
SocketHelper::~SocketHelper() {
    engine::RemoveFrameHook(m_hookToken);
    _tcpHelper.reset();
}

void SocketHelper::ConnectAsync(const std::string& ip, int port, std::function<void(bool)> onDone) {
    _tcpHelper->ConnectAsync(ip, port, [this, onDone = std::move(onDone)](bool ok) {
        m_completions.Post([onDone, ok] {
            if (onDone) onDone(ok);
        });
    });
}

bool SocketHelper::SendData(uint16_t protocol, std::string_view data) {
    // A 5-byte body with protocol 258 makes a 9-byte frame that starts 00 09 01 02.
    auto head = SocketData::GetHeadBytes(protocol, data.size());
    if (!head) {
        LogError("SocketHelper.SendData() => body of " + std::to_string(data.size()) +
                 " bytes does not fit a frame (at most " + std::to_string(SocketData::kMaxBodyLength) +
                 "), protocol:" + std::to_string(protocol));
        return false;
    }
    // Saves building a frame that would be dropped. The connection can still end after this test,
    // so true means handed over, not delivered.
    if (!_tcpHelper->IsConnected()) return false;
    std::vector<uint8_t> frame(head->size() + data.size());
    std::copy(head->begin(), head->end(), frame.begin());
    // An empty string_view may hold a null pointer, which memcpy must not get even for zero bytes.
    if (!data.empty()) std::memcpy(frame.data() + head->size(), data.data(), data.size());
    return _tcpHelper->SendData(std::move(frame));
}

void SocketHelper::AddSocketDataHandler(SocketDataHandler handler) {
    _socketHandler = handler ? std::make_shared<SocketDataHandler>(std::move(handler)) : nullptr;
}

void SocketHelper::AddSocketErrorAction(SocketErrorHandler action) {
    _socketErrorHandler = action ? std::make_shared<SocketErrorHandler>(std::move(action)) : nullptr;
}

void SocketHelper::Update() {
    std::unique_ptr<SocketData> data;
    // Messages that arrive while handlers run are taken too. If a handler calls Dispose, the queue
    // is empty afterwards and the loop ends.
    while (_socketDataQueue.TryDequeue(data)) {
        std::shared_ptr<SocketDataHandler> handler = _socketHandler;  // a handler may replace itself
        if (handler) (*handler)(data->Protocol, data->Body);
        // The body reference given to the handler is valid only during its call, because the
        // record is emptied here for reuse.
        data->Reset();
        _socketDataPool.Enqueue(std::move(data));
    }
    SocketError error;
    while (_socketErrorQueue.TryDequeue(error)) {
        std::shared_ptr<SocketErrorHandler> handler = _socketErrorHandler;
        if (handler) (*handler)(error);
    }
}

void SocketHelper::Dispose() {
    _tcpHelper->Close();  // after this no receive callback runs, so the queues stay empty
    _socketDataQueue.Clear();
    _socketDataPool.Clear();
    _socketErrorQueue.Clear();
    _socketHandler = nullptr;
    _socketErrorHandler = nullptr;
}

void SocketHelper::AddSocketError(SocketError error) {
    _socketErrorQueue.Enqueue(std::move(error));
    NotifyQueued();
}

size_t SocketHelper::DispatchCompletions() { return m_completions.Dispatch(); }

bool SocketHelper::IsConnected() const { return _tcpHelper->IsConnected(); }

void SocketHelper::OnConnectionStarted() {
    // A frame cut off with the previous connection must not run into the first one of this.
    _socketData->Reset();
}

bool SocketHelper::OnReceiveData(std::span<const uint8_t> chunk, std::string& error) {
    for (;;) {
        std::span<const uint8_t> rest = _socketData->Read(chunk);
        if (_socketData->HasError()) {
            // Copied before Reset, which empties the record together with its error text.
            error = _socketData->Error();
            _socketData->Reset();
            return false;
        }
        if (!_socketData->IsFinish()) return true;  // the chunk is used up inside a message
        FinishMessage();
        if (rest.empty()) return true;
        chunk = rest;
    }
}

void SocketHelper::FinishMessage() {
    // The move leaves _socketData null, so a pooled or new record must replace it before the next
    // Read.
    _socketDataQueue.Enqueue(std::move(_socketData));
    if (!_socketDataPool.TryDequeue(_socketData)) _socketData = std::make_unique<SocketData>();
    NotifyQueued();
}

void SocketHelper::NotifyQueued() {
    // The lock keeps the signal from falling between a waiter's test of the count and its going to
    // sleep, where it would be lost.
    std::lock_guard lk(m_queuedMutex);
    m_queuedSignal.notify_all();
}

uint64_t SocketHelper::ReceivedBytes() const { return _tcpHelper->ReceivedBytes(); }

size_t SocketHelper::QueuedCount() const { return _socketDataQueue.Count() + _socketErrorQueue.Count(); }

bool SocketHelper::WaitForQueued(size_t count, std::chrono::milliseconds maxWait) {
    std::unique_lock lk(m_queuedMutex);
    return m_queuedSignal.wait_for(lk, maxWait, [&] { return QueuedCount() >= count; });
}

bool SocketHelper::WaitAndDispatch(std::chrono::milliseconds maxWait) { return m_completions.WaitAndDispatch(maxWait); }

}  // namespace BaseLib
