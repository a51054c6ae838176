// The TCP connection of the message socket, on Asio. One I/O thread does everything that touches
// the connection: resolving and connecting, the one outstanding read, and the writes, which are
// queued and written one after another, so reads and writes never race. Results leave the I/O
// thread only through the Receiver.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "BaseLib/Net/SocketError.h"

namespace BaseLib {

class TcpHelper {
public:
    static constexpr size_t kReceiveBufferSize = 65536;

    class Receiver {
    public:
        virtual ~Receiver() = default;
        // I/O thread: a connection is up; called before its first read.
        virtual void OnConnectionStarted() = 0;
        // I/O thread: bytes of one read. False (with `error` set) for malformed data: reading stops.
        virtual bool OnReceiveData(std::span<const uint8_t> chunk, std::string& error) = 0;
        // I/O thread.
        virtual void AddSocketError(SocketError error) = 0;
    };

    explicit TcpHelper(Receiver& receiver);
    ~TcpHelper();
    TcpHelper(const TcpHelper&) = delete;
    TcpHelper& operator=(const TcpHelper&) = delete;

    // Closes any current connection, then connects to ip:port (a host name or address). `done`
    // runs on the I/O thread: true when connected (the first read is then outstanding). A
    // failure queues UnReachable with "无法连接到服务器: " and the reason; a connect cut short by
    // Close or by the next connect ends false without an error.
    void ConnectAsync(const std::string& ip, int port, std::function<void(bool)> done);
    // Queues the frame for writing. Dropped without a message (false) while not connected. A
    // write error queues SendError with "发送数据时出错: " and the reason.
    bool SendData(std::vector<uint8_t> frame);
    // Closes the connection; a read or connect still pending ends without a message. Once it
    // returns, no callback of the closed connection runs any more. Safe from any thread, also
    // from inside a receiver callback.
    void Close();
    // False from the moment the server closes the connection, a read fails or Close runs, until
    // the next connect succeeds.
    bool IsConnected() const;
    // Bytes received over all connections (diagnostics).
    uint64_t ReceivedBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace BaseLib
