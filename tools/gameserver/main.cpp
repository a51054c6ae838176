// gameserver: the local game server the client logs in to and saves its record on.
//
//   gameserver [--host 127.0.0.1] [--port N] [--db FILE] [--base-path /] [--settings FILE]
//              [--port-file FILE] [--stop-with PID] [--request-log FILE] [--max-body-bytes N]
//              [--time MS]
//
//   --port N          0 (the default) takes a free port; the port is printed and, with --port-file,
//                     written to that file once the server answers
//   --db FILE         the SQLite database (default: gameserver.sqlite in the client's data folder,
//                     $LB_DATA_DIR or the user's data folder)
//   --settings FILE   the client's settings file: its "signingKey" is the key requests are checked
//                     with (without it, or without the key, the client's built-in default). The key
//                     is never taken on the command line nor printed.
//   --stop-with PID   ends the server when that process has ended (the client started beside it)
//   --request-log FILE  appends one JSON line per request (no bodies); past 8 MiB the file is moved
//                     to FILE.1 and begun anew
//   --time MS         the server clock starts at MS (milliseconds since 1970, UTC) and runs on from
//                     there in real time (a player's later days); default: the system clock
// The server is for one machine: it listens on the loopback address unless --host says otherwise,
// and says so in the log when it is told to listen elsewhere (the signature check is the client's
// protocol, no protection on a network).
// Stops on SIGINT and SIGTERM. Exit codes: 0 stopped, 1 could not start, 2 bad arguments.
#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "BaseLib/Module/ClientSettings.h"
#include "BaseLib/Net/HttpRequestHelper.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/Log.h"
#include "engine/Platform/Paths.h"
#include "tools/gameserver/lib/GameServer.h"

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

int Usage() {
    std::fprintf(stderr,
                 "usage: gameserver [--host H] [--port N] [--db FILE] [--base-path P] [--settings FILE]\n"
                 "                  [--port-file FILE] [--stop-with PID] [--request-log FILE] [--max-body-bytes N]\n"
                 "                  [--time MS]\n");
    return 2;
}

std::optional<long long> Number(const std::string& text, long long min, long long max) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || errno != 0 || !end || *end != '\0' || v < min || v > max) return std::nullopt;
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetMainThread();
    // Request bodies of a few hundred KiB and more get pages of their own, given back when the
    // request ends: without it each worker thread's heap keeps the largest body it has read.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    std::map<std::string, std::string> opts;
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) return Usage();
        opts[key.substr(2)] = argv[++i];
    }
    static const std::string kKnown = " host port db base-path settings port-file stop-with request-log max-body-bytes time ";
    for (const auto& [k, v] : opts)
        if (kKnown.find(" " + k + " ") == std::string::npos) return Usage();
    auto get = [&](const char* k, std::string fallback = {}) {
        auto it = opts.find(k);
        return it == opts.end() ? fallback : it->second;
    };

    gameserver::GameServer::Options o;
    o.host = get("host", o.host);
    const auto port = Number(get("port", "0"), 0, 65535);
    const auto maxBody = Number(get("max-body-bytes", std::to_string(o.maxBodyBytes)), 1, 1LL << 30);
    const auto stopWith = Number(get("stop-with", "0"), 0, 1LL << 31);
    const auto startTime = Number(get("time", "0"), 0, 1LL << 50);
    if (!port || !maxBody || !stopWith || !startTime) return Usage();
    o.port = static_cast<int>(*port);
    o.maxBodyBytes = static_cast<size_t>(*maxBody);
    o.databasePath = get("db", engine::Paths::DataRoot() + "/gameserver.sqlite");
    o.basePath = get("base-path", o.basePath);
    o.requestLogPath = get("request-log");

    if (!get("settings").empty()) {
        std::optional<BaseLib::ClientSettings> settings = BaseLib::ClientSettings::Load(get("settings"), true);
        if (!settings) return 1;
        if (settings->signingKey && !BaseLib::HttpRequestHelper::SetSigningKey(*settings->signingKey)) return 1;
    }

    gameserver::GameServer server(o);
    std::string error;
    if (!server.Start(&error)) {
        engine::Log::Error("gameserver: cannot start: " + error);
        return 1;
    }
    if (*startTime > 0) server.SetClock(*startTime);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    engine::Log::Info("gameserver: listening on " + server.BaseUrl() + " (database " + o.databasePath + ")");
    if (o.host != "127.0.0.1" && o.host != "::1" && o.host != "localhost")
        engine::Log::Warning("gameserver: listening beyond this machine (" + o.host +
                             "); the server is meant for one machine and its signature check protects nothing on a network");
    if (!get("port-file").empty() && !engine::AtomicFile::Write(get("port-file"), std::to_string(server.Port()), &error)) {
        engine::Log::Error("gameserver: cannot write the port file: " + error);
        return 1;
    }
    const pid_t watched = static_cast<pid_t>(*stopWith);
    while (!g_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The lines logged by the worker threads wait for the main thread; they are let go here.
        engine::Log::DispatchMainThread();
        if (watched > 0 && kill(watched, 0) != 0 && errno == ESRCH) break;
    }
    server.Stop();
    engine::Log::Info("gameserver: stopped");
    return 0;
}
