/*
 * Runs one TCP connection at a time on an Asio context served by a single thread. The public
 * methods post their work to that thread; StartConnect resolves, connects, informs the receiver
 * and starts a read, and each read that goes well starts the next. Pending handlers share
 * ownership of their Connection and look at its closed flag first, so a late one does nothing for
 * a connection that is over. Other threads see the state only through the atomics.
 */
#include "BaseLib/Net/TcpHelper.h"
#include "BaseLib/Utils/Logger.h"

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
#include <asio.hpp>

#include <atomic>
#include <deque>
#include <exception>
#include <future>
#include <thread>

#include "engine/Platform/Log.h"

namespace BaseLib {

namespace {
void LogError(std::string_view text) { Logger::LogError(text); }
}  // namespace

struct TcpHelper::Impl {
    using tcp = asio::ip::tcp;

    // One connect attempt and the connection it becomes. It is shared by `current` and the pending
    // handlers, so a handler that runs late finds its own record and not that of the next
    // connection.
    struct Connection {
        explicit Connection(asio::io_context& io) : socket(io), resolver(io) {}
        tcp::socket socket;
        tcp::resolver resolver;
        // Set by Shut and never cleared; a new connect makes a new record.
        bool closed = false;
        bool connected = false;
        // True while a write is outstanding. SendData starts one only when this is false, because
        // two overlapping async_write calls could mix the bytes of their frames.
        bool writing = false;
        // Frames in sending order; the front one is being written, and push_back on a deque leaves
        // it in place.
        std::deque<std::vector<uint8_t>> writes;
        std::function<void(bool)> done;
    };

    Receiver& receiver;
    asio::io_context io;
    // Keeps io.run() from returning while no operation is pending, such as before the first
    // connect.
    asio::executor_work_guard<asio::io_context::executor_type> work;
    std::vector<uint8_t> receiveBuffer;  // allocated once; one read at a time uses it
    std::shared_ptr<Connection> current;  // I/O thread only
    std::atomic<bool> connected{false};
    std::atomic<uint64_t> received{0};
    std::thread thread;

    explicit Impl(Receiver& r) : receiver(r), work(asio::make_work_guard(io)), receiveBuffer(kReceiveBufferSize) {
        thread = std::thread([this] {
            // An exception from a handler leaves run(). It is logged and run() is entered again,
            // so the thread goes on serving the connection.
            for (;;) {
                try {
                    io.run();
                    return;
                } catch (const std::exception& e) {
                    LogError(std::string("TcpHelper => error on the socket thread: ") + e.what());
                }
            }
        });
    }

    ~Impl() {
        // Must come before stop(): Close waits for a handler it posts, and a stopped context would
        // never run it.
        Close();
        work.reset();
        io.stop();
        if (thread.joinable()) thread.join();
    }

    bool OnIoThread() { return io.get_executor().running_in_this_thread(); }

    void Close() {
        // On the I/O thread the work is done directly; posting it and waiting would block the very
        // thread that has to run it.
        if (OnIoThread()) {
            DoClose();
            return;
        }
        std::promise<void> closed;
        std::future<void> wait = closed.get_future();
        // The promise is captured by reference; the wait below keeps it in place until the handler
        // has set it.
        asio::post(io, [this, &closed] {
            DoClose();
            closed.set_value();
        });
        wait.wait();
    }

    static void Done(Connection& c, bool ok) {
        if (!c.done) return;
        // Taken out before the call, so the callback runs at most once even if it leads back here.
        std::function<void(bool)> d = std::move(c.done);
        c.done = nullptr;
        d(ok);
    }

    void Shut(Connection& c) {
        // Set before the cancelling, which makes pending operations complete with an error; their
        // handlers then see the flag and report nothing.
        c.closed = true;
        c.connected = false;
        c.writes.clear();
        asio::error_code ignored;
        c.resolver.cancel();
        c.socket.close(ignored);
    }

    void DoClose() {
        if (!current) return;
        // `current` is emptied before the callback runs, so a nested DoClose finds nothing to do,
        // while the local reference keeps the record alive.
        std::shared_ptr<Connection> c = std::move(current);
        current.reset();
        connected = false;
        Shut(*c);
        Done(*c, false);  // a connect cut short
    }

    void FailConnect(const std::shared_ptr<Connection>& c, const std::string& why) {
        receiver.AddSocketError({SocketErrorType::UnReachable, "无法连接到服务器: " + why});
        Shut(*c);
        if (current == c) {
            current.reset();
            connected = false;
        }
        Done(*c, false);
    }

    void StartConnect(const std::string& ip, int port, std::function<void(bool)> done) {
        DoClose();
        auto c = std::make_shared<Connection>(io);
        c->done = std::move(done);
        current = c;
        // Port 0 or 70000 fails here without a lookup; the callback gets false and the error names
        // the port.
        if (port <= 0 || port > 65535) {
            FailConnect(c, "invalid port " + std::to_string(port));
            return;
        }
        c->resolver.async_resolve(
            ip, std::to_string(port), [this, c](const asio::error_code& ec, tcp::resolver::results_type results) {
                // The lookup may have completed just before a close, so its handler can still
                // arrive with a good result.
                if (c->closed) return;
                if (ec) {
                    FailConnect(c, ec.message());
                    return;
                }
                asio::async_connect(c->socket, results, [this, c](const asio::error_code& ec2, const tcp::endpoint&) {
                    if (c->closed) return;
                    if (ec2) {
                        FailConnect(c, ec2.message());
                        return;
                    }
                    asio::error_code ignored;
                    // Sends small frames at once instead of holding them back to be merged. A
                    // failure to set it does not end the connect.
                    c->socket.set_option(tcp::no_delay(true), ignored);
                    c->connected = true;
                    connected = true;
                    // Comes before StartRead, so the receiver drops a half-read frame of the
                    // previous connection before new bytes arrive.
                    receiver.OnConnectionStarted();
                    StartRead(c);
                    Done(*c, true);
                });
            });
    }

    // The server closed the connection or a read failed: the connection is over. It is closed
    // before the error is queued, so whoever handles the error finds the socket not connected,
    // and sends are dropped until the next connect.
    void Lost(const std::shared_ptr<Connection>& c, SocketError error) {
        Shut(*c);
        if (current == c) {
            current.reset();
            connected = false;
        }
        receiver.AddSocketError(std::move(error));
    }

    void StartRead(const std::shared_ptr<Connection>& c) {
        // Completes with whatever has arrived, up to the buffer size. The next read starts only
        // after the receiver has gone through these bytes, so the one buffer can be used again.
        c->socket.async_read_some(asio::buffer(receiveBuffer), [this, c](const asio::error_code& ec, size_t n) {
            if (c->closed) return;
            if (ec == asio::error::eof) {
                Lost(c, {SocketErrorType::ServerClose, "服务器连接已关闭"});
                return;
            }
            if (ec) {
                Lost(c, {SocketErrorType::ReceiveError, "接收数据时出错: " + ec.message()});
                return;
            }
            received += n;
            std::string error;
            if (!receiver.OnReceiveData(std::span<const uint8_t>(receiveBuffer.data(), n), error)) {
                Lost(c, {SocketErrorType::ReceiveError, "接收数据时出错: " + error});
                return;
            }
            if (c->closed) return;  // closed from inside the receiver
            StartRead(c);
        });
    }

    void WriteNext(const std::shared_ptr<Connection>& c) {
        c->writing = true;
        // Completes when the whole front frame is written or the write fails. The frame is then
        // removed and the next one started, so frames leave in queue order.
        asio::async_write(c->socket, asio::buffer(c->writes.front()), [this, c](const asio::error_code& ec, size_t) {
            if (c->closed) return;
            if (ec) {
                c->writing = false;
                c->writes.clear();
                receiver.AddSocketError({SocketErrorType::SendError, "发送数据时出错: " + ec.message()});
                return;
            }
            c->writes.pop_front();
            if (c->writes.empty()) {
                c->writing = false;
                return;
            }
            WriteNext(c);
        });
    }
};

TcpHelper::TcpHelper(Receiver& receiver) : m_impl(std::make_unique<Impl>(receiver)) {}

TcpHelper::~TcpHelper() = default;

void TcpHelper::ConnectAsync(const std::string& ip, int port, std::function<void(bool)> done) {
    // Closing here, before the post, means that IsConnected is already false for the old
    // connection when this method returns.
    Close();
    Impl* impl = m_impl.get();
    asio::post(impl->io, [impl, ip, port, done = std::move(done)]() mutable {
        impl->StartConnect(ip, port, std::move(done));
    });
}

bool TcpHelper::SendData(std::vector<uint8_t> frame) {
    if (!m_impl->connected.load()) return false;
    Impl* impl = m_impl.get();
    asio::post(impl->io, [impl, frame = std::move(frame)]() mutable {
        std::shared_ptr<Impl::Connection> c = impl->current;
        // Tested again because the connection may have ended since the test on the calling thread;
        // the frame is then dropped although the caller got true.
        if (!c || c->closed || !c->connected) return;
        c->writes.push_back(std::move(frame));
        if (!c->writing) impl->WriteNext(c);
    });
    return true;
}

void TcpHelper::Close() { m_impl->Close(); }

bool TcpHelper::IsConnected() const { return m_impl->connected.load(); }

uint64_t TcpHelper::ReceivedBytes() const { return m_impl->received.load(); }

}  // namespace BaseLib
