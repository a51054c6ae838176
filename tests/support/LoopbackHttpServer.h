// A small HTTP server for tests, on cpp-httplib, bound to 127.0.0.1 on a free port. Register the
// handlers on Server(), then Start(); it stops when the fixture goes.
#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace testsupport {

class LoopbackHttpServer {
public:
    // A plain server, or (with a certificate and key) a TLS one. The fixture keeps neither.
    LoopbackHttpServer() : m_server(std::make_unique<httplib::Server>()) { Bind(); }
    LoopbackHttpServer(X509* certificate, EVP_PKEY* key)
        : m_server(std::make_unique<httplib::SSLServer>(certificate, key)), m_tls(true) {
        Bind();
    }
    ~LoopbackHttpServer() { Stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& Server() { return *m_server; }
    int Port() const { return m_port; }
    bool Bound() const { return m_port > 0; }
    // "http://127.0.0.1:<port>" + path (https for a TLS server).
    std::string Url(const std::string& path = "/") const {
        return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + path;
    }

    void Start() {
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        while (!m_server->is_running()) std::this_thread::yield();
    }
    void Stop() {
        if (!m_thread.joinable()) return;
        m_server->stop();
        m_thread.join();
    }

private:
    void Bind() {
        // One request per connection: no idle keep-alive connection holds a server thread at stop.
        m_server->set_keep_alive_max_count(1);
        m_port = m_server->bind_to_any_port("127.0.0.1");
    }

    std::unique_ptr<httplib::Server> m_server;
    bool m_tls = false;
    int m_port = -1;
    std::thread m_thread;
};

}  // namespace testsupport
