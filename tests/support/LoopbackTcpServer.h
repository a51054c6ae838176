// A raw TCP server for tests, on Asio, bound to 127.0.0.1 on a free port. Blocking calls with a
// time-limit, made from the test's thread: accept one client, write bytes, read bytes, close.
#pragma once

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
#include <asio.hpp>
#include <poll.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace testsupport {

class LoopbackTcpServer {
public:
    LoopbackTcpServer() : m_acceptor(m_io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
        m_acceptor.non_blocking(true);
    }
    int Port() const { return m_acceptor.local_endpoint().port(); }

    // Waits for the next client; false when none came in time.
    bool Accept(std::chrono::milliseconds maxWait = std::chrono::seconds(5)) {
        if (!WaitReadable(m_acceptor.native_handle(), maxWait)) return false;
        asio::error_code ec;
        m_client.emplace(m_io);
        m_acceptor.accept(*m_client, ec);
        if (ec) {
            m_client.reset();
            return false;
        }
        m_client->set_option(asio::ip::tcp::no_delay(true), ec);
        return true;
    }
    bool Write(std::span<const uint8_t> bytes) {
        if (!m_client) return false;
        asio::error_code ec;
        asio::write(*m_client, asio::buffer(bytes.data(), bytes.size()), ec);
        return !ec;
    }
    // Reads exactly `n` bytes; nullopt when they do not arrive in time or the client closed.
    std::optional<std::vector<uint8_t>> Read(size_t n, std::chrono::milliseconds maxWait = std::chrono::seconds(5),
                                             size_t pieceSize = 0) {
        if (!m_client) return std::nullopt;
        std::vector<uint8_t> out(n);
        size_t got = 0;
        const auto deadline = std::chrono::steady_clock::now() + maxWait;
        while (got < n) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !WaitReadable(m_client->native_handle(), left)) return std::nullopt;
            size_t want = n - got;
            if (pieceSize > 0 && want > pieceSize) want = pieceSize;
            asio::error_code ec;
            size_t k = m_client->read_some(asio::buffer(out.data() + got, want), ec);
            if (ec) return std::nullopt;
            got += k;
        }
        return out;
    }
    // True when the client has closed its side (end of stream) within `maxWait`.
    bool WaitClientClosed(std::chrono::milliseconds maxWait = std::chrono::seconds(5)) {
        if (!m_client) return true;
        const auto deadline = std::chrono::steady_clock::now() + maxWait;
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !WaitReadable(m_client->native_handle(), left)) return false;
            uint8_t sink[4096];
            asio::error_code ec;
            m_client->read_some(asio::buffer(sink), ec);
            if (ec) return true;
        }
    }
    void CloseClient() {
        if (!m_client) return;
        asio::error_code ec;
        m_client->shutdown(asio::ip::tcp::socket::shutdown_both, ec);
        m_client->close(ec);
        m_client.reset();
    }
    // Stops listening: later connects are refused.
    void CloseListener() {
        asio::error_code ec;
        m_acceptor.close(ec);
    }

private:
    static bool WaitReadable(int fd, std::chrono::milliseconds maxWait) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, static_cast<int>(maxWait.count())) > 0;
    }

    asio::io_context m_io;
    asio::ip::tcp::acceptor m_acceptor;
    std::optional<asio::ip::tcp::socket> m_client;
};

}  // namespace testsupport
