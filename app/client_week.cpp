// A player's week: the scripted player plays the client for several server days from a fresh
// record, against the local game server run in this program on 127.0.0.1, whose clock is set to
// each day in turn (a Monday morning a few years ahead, then a day later each time).
//
// Each day the client is started on the same data folder, as a player opens the game once a day:
// it logs in through the login window, tours the home (every open tab, every entry of the main
// page: settings, sign-in, tasks, advertisement bonuses, season pass, race...) claiming and buying
// what it can, plays --battles battles through the battle screens, races when a race opens, tours
// the home again and ends with the record saved. A day passes when the client ends with exit code
// 0, its log has no error line, it signed in for the day, and the top bar it showed at the end
// (gold, gems, tickets) is what the record stored on the server holds.
//
// It prints a line per day and the week's figures (real time, moves of the player, battles, races)
// and "client week: passed" when every day passed; exit code 1 otherwise (the failing day's log is
// printed and kept in the data folder).
//
//   client_week --client <client> --settings <client.json> [--days 7] [--battles 4] [--data DIR]
//               [--start-ms MS]
//
// Without --data a fresh folder under the temporary folder is used and removed after a passing week.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BaseLib/Module/ClientSettings.h"
#include "BaseLib/Net/HttpRequestHelper.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Utils/UIUtils.h"
#include "engine/Platform/Log.h"
#include "support/ChildProcess.h"
#include "tools/gameserver/lib/GameServer.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr int64_t kDayMs = 86400000;
constexpr int64_t kFirstMonday = 1894010400000;  // 2030-01-07 10:00 UTC

int Fail(const std::string& why, const std::string& log = {}) {
    std::fprintf(stderr, "client week: FAILED: %s\n%s\n", why.c_str(), log.c_str());
    return 1;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// The error lines of a log ("[Error] ..."), at most a few.
std::vector<std::string> ErrorLines(const std::string& log) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < log.size() && lines.size() < 5) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(start, end - start);
        if (line.rfind("[Error]", 0) == 0) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The number of an item in the stored record's bag (0 when it holds none).
int64_t ItemNum(const json& user, int32_t id) {
    const json* items = user.contains("Item") ? &user["Item"] : nullptr;
    if (!items || !items->is_array()) return 0;
    for (const json& item : *items)
        if (item.value("CId", 0) == id) return item.value("Num", 0);
    return 0;
}

struct Week {
    int days = 7;
    int battles = 4;
    int64_t startMs = kFirstMonday;
    int32_t moves = 0;
    size_t battlesPlayed = 0, racesStarted = 0, racesSettled = 0;
};

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetMainThread();
    std::map<std::string, std::string> opts;
    for (int i = 1; i + 1 < argc; i += 2) opts[std::string(argv[i]).substr(2)] = argv[i + 1];
    if (!opts.count("client") || !opts.count("settings")) {
        std::fprintf(stderr, "usage: client_week --client <client> --settings <client.json> [--days 7] [--battles 4] [--data DIR] [--start-ms MS]\n");
        return 2;
    }
    Week week;
    if (opts.count("days")) week.days = std::atoi(opts["days"].c_str());
    if (opts.count("battles")) week.battles = std::atoi(opts["battles"].c_str());
    if (opts.count("start-ms")) week.startMs = std::atoll(opts["start-ms"].c_str());
    if (week.days < 1 || week.days > 60 || week.battles < 1 || week.battles > 100) return Fail("--days 1..60 and --battles 1..100");

    // The server checks requests with the key the client signs them with.
    std::optional<BaseLib::ClientSettings> settings = BaseLib::ClientSettings::Load(opts["settings"], true);
    if (!settings) return Fail("the settings file cannot be read");
    if (settings->signingKey && !BaseLib::HttpRequestHelper::SetSigningKey(*settings->signingKey)) return Fail("the signing key is not usable");

    const bool ownFolder = !opts.count("data");
    const fs::path dir = ownFolder ? fs::temp_directory_path() / ("client_week_" + std::to_string(getpid())) : fs::path(opts["data"]);
    if (ownFolder) fs::remove_all(dir);
    fs::create_directories(dir);

    gameserver::GameServer::Options o;
    o.databasePath = (dir / "gameserver.sqlite").string();
    o.keepRequests = true;
    o.requestLogBytes = 4u * 1024u * 1024u;
    gameserver::GameServer server(o);
    std::string error;
    if (!server.Start(&error)) return Fail("the game server cannot start: " + error);

    const auto began = std::chrono::steady_clock::now();
    const std::regex topBar("client: the top bar shows gold (\\S+), gems (\\S+), tickets (\\S+)\n");
    const std::regex moves("client: the player made ([0-9]+) moves");
    for (int day = 0; day < week.days; ++day) {
        server.SetClock(week.startMs + day * kDayMs);
        server.ClearRequests();
        const auto dayBegan = std::chrono::steady_clock::now();
        testsupport::ProcessResult r = testsupport::RunProcess(
            {opts["client"], "--headless", "--data", dir.string(), "--set", "serverUrl=" + server.BaseUrl(), "--battles",
             std::to_string(week.battles), "--tour", "--max-seconds", "900"});
        const std::string log = r.All();
        std::ofstream(dir / ("day" + std::to_string(day + 1) + ".log")) << log;
        const std::string name = "day " + std::to_string(day + 1);
        if (r.exitCode != 0) return Fail(name + ": the client ended with " + std::to_string(r.exitCode), log);
        if (const std::vector<std::string> errors = ErrorLines(log); !errors.empty()) return Fail(name + ": the log has an error line: " + errors.front(), log);
        if (log.find("client: the player signs in for the day") == std::string::npos) return Fail(name + ": the player did not sign in", log);

        // What the screens showed last against what the server keeps.
        std::optional<std::smatch> last;
        for (std::sregex_iterator it(log.begin(), log.end(), topBar), end; it != end; ++it) last = *it;
        if (!last) return Fail(name + ": the top bar was never read", log);
        std::string mac;
        for (const auto& req : server.Requests())
            if (req.path == gameserver::GameServer::kUploadPath && req.outcome == "ok") mac = req.mac;
        const std::optional<std::string> stored = mac.empty() ? std::nullopt : server.StoredRecord(mac);
        if (!stored) return Fail(name + ": no record was saved on the server", log);
        const json record = json::parse(*stored, nullptr, false);
        if (!record.is_object() || !record.contains("UserData")) return Fail(name + ": the stored record is not readable", *stored);
        const json& user = record["UserData"];
        const int32_t ids[3] = {Hotfix::ItemID::Gold, Hotfix::ItemID::Diamond, Hotfix::ItemID::Ticket};
        for (size_t i = 0; i < 3; ++i) {
            const std::string want = Hotfix::UIUtils::NormalizeInteger(ItemNum(user, ids[i]));
            if ((*last)[i + 1].str() != want)
                return Fail(name + ": the top bar showed " + (*last)[i + 1].str() + " of item " + std::to_string(ids[i]) +
                                " but the server keeps " + want,
                            log);
        }
        std::smatch m;
        const int32_t dayMoves = std::regex_search(log, m, moves) ? std::atoi(m[1].str().c_str()) : 0;
        week.moves += dayMoves;
        week.battlesPlayed += Count(log, "client: back home after battle ");
        week.racesStarted += Count(log, "client: the player starts a race");
        week.racesSettled += Count(log, "client: the player claims the race's rank rewards") + Count(log, "client: the player ends the race without a reward");
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - dayBegan).count();
        std::printf("client week: day %d passed in %.1f s: %d moves, top chapter %d, gold %s, gems %s, tickets %s\n", day + 1, seconds,
                    dayMoves, user.value("maxLevel", 0), (*last)[1].str().c_str(), (*last)[2].str().c_str(), (*last)[3].str().c_str());
        std::fflush(stdout);
    }
    server.Stop();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("client week: %d days in %.1f s real time, %d moves, %zu battles, %zu races started, %zu settled\n", week.days, seconds,
                week.moves, week.battlesPlayed, week.racesStarted, week.racesSettled);
    if (ownFolder) fs::remove_all(dir);
    std::printf("client week: passed\n");
    return 0;
}
