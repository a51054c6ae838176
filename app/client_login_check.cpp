// Runs the client against the local game server, as scripts/run does:
//   1. starts the game server program on 127.0.0.1 (a free port) with its database in a fresh data
//      folder;
//   2. runs the client on that data folder: it must log in, find a fresh record and save it back;
//   3. runs it again on the same folder: the record must come back (it counts the first log-in).
// With --runs 1 only the first run is made, and it must also hand over, log in through the login
// window (no log-in stand-in), go on to the home window and run until --max-seconds with the record
// saved.
// With --battles 1 the first run also plays the first battle from the home stage (a new player's
// chapter 1) and must win it; the second run must then find the settlement in the record it gets
// from the server: the chapter advanced, the attempt counted, the task progress and the reward.
// With --unwritable 1 (and --battles 1) the data folder cannot be written (a file stands where its
// parent folder would be): the one run plays the battle and must end with exit code 1, saying that
// the progress cannot be kept.
// Prints "client login check: passed" and exits 0 when all holds.
//
//   client_login_check --client <client> --gameserver <gameserver> --settings <client.json> [--battles 1]
//                      [--runs 1] [--unwritable 1]
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

bool Fail(const std::string& why, const std::string& output = {}) {
    std::fprintf(stderr, "client login check: FAILED: %s\n%s\n", why.c_str(), output.c_str());
    return false;
}

// The game server program, running until Stop.
class ServerProcess {
public:
    bool Start(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        return posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
    }
    bool Running() const { return m_pid > 0 && kill(m_pid, 0) == 0; }
    int Stop() {
        if (m_pid <= 0) return -1;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ~ServerProcess() { Stop(); }

private:
    pid_t m_pid = 0;
};

bool Check(const std::map<std::string, std::string>& opts) {
    const fs::path dir = fs::temp_directory_path() / ("client_login_check_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const std::string portFile = (dir / "port").string();
    ServerProcess server;
    if (!server.Start({opts.at("gameserver"), "--host", "127.0.0.1", "--port", "0", "--port-file", portFile, "--db",
                       (dir / "data" / "gameserver.sqlite").string(), "--settings", opts.at("settings")}))
        return Fail("the game server cannot be started");
    for (int i = 0; i < 100 && !fs::exists(portFile) && server.Running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(portFile);
    int port = 0;
    if (!(in >> port) || port <= 0) return Fail("the game server did not start");

    const bool unwritable = opts.count("unwritable") != 0;
    if (unwritable) std::ofstream(dir / "file") << "in the way";
    const fs::path data = unwritable ? dir / "file" / "data" : dir / "data";
    std::vector<std::string> client = {opts.at("client"), "--data", data.string(), "--set",
                                       "serverUrl=http://127.0.0.1:" + std::to_string(port) + "/", "--max-seconds", "30"};
    const bool road = opts.count("battles") != 0;
    if (unwritable) {
        client.back() = "90";
        client.insert(client.end(), {"--battles", opts.count("battles") ? opts.at("battles") : "1"});
        testsupport::ProcessResult r = testsupport::RunProcess(client);
        const std::string all = r.All();
        if (r.exitCode != 1) return Fail("the client ended with " + std::to_string(r.exitCode) + ", not 1", all);
        for (const char* line : {"back home after battle 1", "cannot be written: the progress of this run cannot be kept"})
            if (all.find(line) == std::string::npos) return Fail(std::string("the client did not say \"") + line + "\"", all);
        if (all.find("the battles are played and the record is saved") != std::string::npos)
            return Fail("the client said the record is saved", all);
        if (server.Stop() != 0) return Fail("the game server did not stop cleanly");
        fs::remove_all(dir);
        return true;
    }
    // The lines each run must print; the first run of the road plays the battle too.
    const std::string loggedIn = "client: logged in to the game server through the login window; the saved record counts ";
    std::vector<std::vector<std::string>> expected = {{loggedIn + "0 earlier log-ins"}, {loggedIn + "1 earlier log-ins"}};
    if (opts.count("runs") && opts.at("runs") == "1") {
        expected.resize(1);
        expected[0].insert(expected[0].begin(), "start-up complete, the program is handed over to the game side");
        expected[0].push_back("client: ran for the time given (--max-seconds); exiting");
    }
    if (road) {
        const std::string fresh = "the saved record: top chapter 1, win streak 0, pass keys 0, task progress 0, chapter 1 attempts 0, gold 500";
        expected[0].push_back(fresh);
        expected[0].push_back("battle 1 begins (the first battle's guide)");
        expected[0].push_back("back home after battle 1; top chapter 2, win streak 0");
        expected[0].push_back("the battles are played and the record is saved");
        expected[1].push_back("the saved record: top chapter 2, win streak 0");
        expected[1].push_back("chapter 1 attempts 1, gold ");
    }
    for (size_t run = 0; run < expected.size(); ++run) {
        std::vector<std::string> args = client;
        if (road && run == 0) {
            args.back() = "90";
            args.insert(args.end(), {"--battles", opts.at("battles")});
        }
        testsupport::ProcessResult r = testsupport::RunProcess(args);
        const std::string all = r.All();
        if (r.exitCode != 0) return Fail("the client ended with " + std::to_string(r.exitCode), all);
        for (const std::string& line : expected[run])
            if (all.find(line) == std::string::npos)
                return Fail("run " + std::to_string(run + 1) + " of the client did not say \"" + line + "\"", all);
        if (road && run == 0 && all.find("task progress 0,", all.find("back home after battle 1")) != std::string::npos)
            return Fail("the battle made no task progress", all);
        // The victory's 100 gold, multiplied by the reward wheel (2 to 4) when the player spun it.
        if (road && run == 1) {
            const std::string mark = "chapter 1 attempts 1, gold ";
            const int gold = std::atoi(all.c_str() + all.find(mark) + mark.size());
            if (gold != 600 && gold != 700 && gold != 800 && gold != 900)
                return Fail("the saved record holds " + std::to_string(gold) + " gold, not 500 and the victory's 100 (or its wheel multiple)", all);
        }
    }
    if (server.Stop() != 0) return Fail("the game server did not stop cleanly");
    fs::remove_all(dir);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> opts;
    for (int i = 1; i + 1 < argc; i += 2) opts[std::string(argv[i]).substr(2)] = argv[i + 1];
    for (const char* k : {"client", "gameserver", "settings"})
        if (!opts.count(k)) {
            std::fprintf(stderr,
                         "usage: client_login_check --client <client> --gameserver <gameserver> --settings <client.json> "
                         "[--battles 1] [--runs 1] [--unwritable 1]\n");
            return 2;
        }
    if (!Check(opts)) return 1;
    std::printf("client login check: passed\n");
    return 0;
}
