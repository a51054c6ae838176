// The TCP message socket: framed protocol-number + UTF-8 text messages with the game server.
// Connecting and receiving run on the socket's I/O thread and only fill thread-safe queues; the
// main thread drains them: connect results by DispatchCompletions (called by a frame hook in the
// Update phase), messages and errors by Update, which its owner calls once per frame while
// connected. No heartbeat, time-out or reconnect here; the owner does those.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "BaseLib/Module/SingleInstance.h"
#include "BaseLib/Net/ConcurrentQueue.h"
#include "BaseLib/Net/SocketData.h"
#include "BaseLib/Net/SocketError.h"
#include "BaseLib/Net/TcpHelper.h"
#include "engine/Net/CompletionQueue.h"

namespace BaseLib {

class SocketHelper : public SingleInstance<SocketHelper>, private TcpHelper::Receiver {
public:
    using SocketDataHandler = std::function<void(uint16_t protocol, const std::string& body)>;
    using SocketErrorHandler = std::function<void(const SocketError& error)>;

    SocketHelper();
    ~SocketHelper() override;
    SocketHelper(const SocketHelper&) = delete;
    SocketHelper& operator=(const SocketHelper&) = delete;

    // Closes any current connection, then connects on the I/O thread; `onDone(connected)` runs on
    // the main thread (DispatchCompletions). A failed connect also queues an UnReachable error.
    void ConnectAsync(const std::string& ip, int port, std::function<void(bool)> onDone);
    // Sends one frame: big-endian total length (body bytes + 4), big-endian protocol, `data` as
    // UTF-8. A body above 65,531 bytes is refused with a logged error; while not connected the
    // frame is dropped without a message. False when nothing was sent.
    bool SendData(uint16_t protocol, std::string_view data);
    // Set (replace) the one message handler / the one error handler.
    void AddSocketDataHandler(SocketDataHandler handler);
    void AddSocketErrorAction(SocketErrorHandler action);
    // Main thread, once per frame: hands every queued message to the message handler, then every
    // queued error to the error handler, in arrival order. Handlers may call Dispose.
    void Update();
    // Closes the connection, empties the message queue, the pool and the error queue and drops
    // both handlers. Safe while a read is pending and from inside a handler.
    void Dispose();
    // Queues an error for Update (any thread).
    void AddSocketError(SocketError error) override;
    // Main thread: runs the connect results that have arrived. Returns how many ran.
    size_t DispatchCompletions();
    // False once the server has closed the connection or a read has failed (before that error is
    // handed on), and after Dispose, until the next connect; sends are dropped meanwhile.
    bool IsConnected() const;

    // I/O thread: assembles messages from one read. False with `error` set for a malformed frame.
    bool OnReceiveData(std::span<const uint8_t> chunk, std::string& error) override;

    // Diagnostics and tests: bytes received so far; messages and errors waiting for Update.
    uint64_t ReceivedBytes() const;
    size_t QueuedCount() const;
    // Waits until at least `count` messages and errors together wait for Update, or `maxWait`.
    bool WaitForQueued(size_t count, std::chrono::milliseconds maxWait);
    // Waits for a connect result and runs it (tests and tools without a frame loop).
    bool WaitAndDispatch(std::chrono::milliseconds maxWait);

private:
    void OnConnectionStarted() override;
    void FinishMessage();
    void NotifyQueued();

    std::unique_ptr<SocketData> _socketData;  // receiving side only
    ConcurrentQueue<std::unique_ptr<SocketData>> _socketDataQueue;
    ConcurrentQueue<std::unique_ptr<SocketData>> _socketDataPool;
    ConcurrentQueue<SocketError> _socketErrorQueue;
    std::shared_ptr<SocketDataHandler> _socketHandler;
    std::shared_ptr<SocketErrorHandler> _socketErrorHandler;
    engine::CompletionQueue m_completions;
    std::mutex m_queuedMutex;
    std::condition_variable m_queuedSignal;
    int m_hookToken = 0;
    std::unique_ptr<TcpHelper> _tcpHelper;  // last: its thread stops before the rest goes
};

}  // namespace BaseLib
