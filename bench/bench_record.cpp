// The saved player record of a well-played player (hundreds of chapters, items and tasks): writing
// it, reading it back with its checks, against a plain JSON parse of the same text; and the game
// server's upload round trip on loopback (signed posts of that record from 8 clients, each commit
// synced to disk), in requests per second.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "BaseLib/Net/HttpRequestHelper.h"
#include "Hotfix/LocalData/Data/ServerData.h"
#include "Hotfix/LocalData/HttpPushDataRequest.h"
#include "Hotfix/LocalData/RecordJson.h"
#include "tools/gameserver/lib/GameServer.h"

namespace {

using namespace Hotfix;

// All values follow from the loop indices or are constants, so each call builds an equal record
// and the benchmarks work on the same data.
ServerData WellPlayedRecord() {
    ServerData d;
    UserData& u = d.UserData;
    for (int i = 0; i < 300; ++i) u.Item.push_back({100 + i, i * 37});
    // For i = 400 this gives 3 + 4 = 7 and 0.5 * 1 = 0.5. Multiples of 0.5 are exact in a float.
    for (int i = 1; i <= 400; ++i) u.levels.push_back({i, {0, 1, 2}, 3 + i % 9, 0.5f * static_cast<float>(i % 7)});
    // Matches the last level pushed above; change the two together.
    u.curLevel = u.maxLevel = 400;
    for (int i = 0; i < 60; ++i) u.taskData.dailyTask.push_back({1000 + i, 10, i % 11, i % 2 == 0});
    for (int i = 0; i < 60; ++i) u.taskData.weeklyTask.push_back({2000 + i, 50, i, false});
    u.taskData.dailyRewards = {1, 2, 3};
    // The first name is non-ASCII, so writer and reader also handle multi-byte text.
    u.racingData = RacingData{1700000000, 0, 3, {{"\xe5\x8b\x87\xe8\x80\x85", 300, 1}, {"Rival", 310, 2}, {"B", 320, 3}, {"C", 330, 4}}};
    u.royalPass = RoyalPass{19676, 40, 3, {1, 2, 3, 4, 5, 6}};
    // Six entries for each first value from 1 to 20, while the second value never repeats.
    for (int i = 0; i < 120; ++i) d.TowerData.towerLevels.push_back({1 + i % 20, 2001 + i, i});
    d.TowerData.heroClipAdList = {1, 0, 2};
    for (int i = 0; i < 150; ++i) d.CardData.cardLevels.push_back({1 + i % 10, 3001 + i});
    d.CardData.cardTemplates = {3001, 3002, -1, -1, 3005};
    for (int i = 0; i < 80; ++i) d.RoleData.EquipList.push_back({10011 + i, 1 + i % 3});
    for (int i = 0; i < 30; ++i) d.ShopData.dailyShop.shopItems.push_back({500 + i, 1});
    d.ShopData.stageShop = StageShop{{{7, 1}, {8, 2}}, 19676, 1};
    for (int i = 0; i < 120; ++i) d.GuideData.guides.push_back(i);
    for (int i = 0; i < 70; ++i) d.GuideData.eventTrigger.push_back({"event_name_" + std::to_string(i), i * 13});
    return d;
}

// The text is made on the first call and lives until the program ends, so the reference can be
// kept. Initialisation of a local static is thread-safe, which the eight upload threads rely on.
const std::string& RecordText() {
    static const std::string text = [] {
        ServerData d = WellPlayedRecord();
        return RecordJson::WriteDocument(d);
    }();
    return text;
}

void BM_Record_Write(benchmark::State& state) {
    ServerData d = WellPlayedRecord();
    for (auto _ : state) benchmark::DoNotOptimize(RecordJson::WriteDocument(d));
    // Evaluated after the loop, so a first call that still has to build the text is not timed.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(RecordText().size()));
}
BENCHMARK(BM_Record_Write)->Unit(benchmark::kMicrosecond);

void BM_Record_Read(benchmark::State& state) {
    const std::string& text = RecordText();
    for (auto _ : state) {
        // A new object for each pass, so no read starts from data left by the one before; making
        // and destroying it is part of the time.
        ServerData d;
        RecordJson::Outcome o = RecordJson::ReadDocument(text, d);
        benchmark::DoNotOptimize(o);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["record_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Record_Read)->Unit(benchmark::kMicrosecond);

// The baseline for BM_Record_Read: it builds a generic JSON tree and fills no ServerData.
void BM_PlainJsonParse(benchmark::State& state) {
    const std::string& text = RecordText();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PlainJsonParse)->Unit(benchmark::kMicrosecond);

// One server for every thread of the round-trip benchmark.
gameserver::GameServer* Server() {
    // Threads that arrive together wait for one of them to start the server. A failed start is
    // kept as null and not tried again.
    static std::unique_ptr<gameserver::GameServer> server = [] {
        gameserver::GameServer::Options o;
        // The process id keeps runs at the same time apart; remove_all clears what an earlier
        // process with the same id left, so the database starts empty.
        const auto dir = std::filesystem::temp_directory_path() / ("bench_record_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        o.databasePath = (dir / "server.sqlite").string();
        auto s = std::make_unique<gameserver::GameServer>(o);
        if (!s->Start()) s.reset();
        return s;
    }();
    return server.get();
}

void BM_Server_UploadRoundTrip(benchmark::State& state) {
    // Null means that the start failed, so it has to be tested before Port() is called.
    gameserver::GameServer* server = Server();
    if (!server) {
        state.SkipWithError("the game server did not start");
        return;
    }
    httplib::Client client("127.0.0.1", server->Port());
    // Reuses the connection, so that posts do not each pay for a new one.
    client.set_keep_alive(true);
    HttpPushDataRequest request;
    // Each thread uploads under its own name, bench-player-0 to bench-player-7.
    request.mac = "bench-player-" + std::to_string(state.thread_index());
    request.data = RecordText();
    // Built and signed once outside the loop. The signature covers these exact bytes, so any
    // change to the body needs a new one.
    const std::string body = request.ToJson();
    const httplib::Headers headers{{"md5", BaseLib::HttpRequestHelper::Signature(body)}};
    int64_t failed = 0;
    for (auto _ : state) {
        auto r = client.Post("/userdata/upload", headers, body, "application/json");
        // A post without a response gives an empty result, so r is tested before its status is
        // read.
        if (!r || r->status != 200) ++failed;
    }
    state.SetItemsProcessed(state.iterations());
    // Summed over the threads, then divided by their number: 8 failures in all show as 1.
    state.counters["failed"] = benchmark::Counter(static_cast<double>(failed), benchmark::Counter::kAvgThreads);
}
// Wall-clock time, because the client threads mostly wait for the server and the disk, which their
// CPU time would not show.
BENCHMARK(BM_Server_UploadRoundTrip)->Threads(8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
