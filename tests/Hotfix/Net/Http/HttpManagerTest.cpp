/*
 * Checks how HttpManager turns replies into callbacks, failure handling and a server clock. The
 * clock test feeds reply times straight in under a fake device clock, while the other tests use
 * the local server fixture. There PostLogin sends one request, waits for it to end and returns
 * what the callbacks recorded, or ParseServerData is given raw text. The manager is a singleton
 * that keeps its clock between calls, so the table-driven tests reset it before each row.
 */
#include "Hotfix/Net/Http/HttpManager.h"

#include <gtest/gtest.h>

#include "Hotfix/Net/Http/HttpLoginRequest.h"
#include "support/LocalGameServer.h"
#include "support/LogCapture.h"

namespace {

using Hotfix::HttpManager;
using Hotfix::HttpResponseData;
using Kind = gameserver::GameServer::Fault::Kind;

// The first three fields are the input, the rest the expected results. The day offset raises only
// serverDay: 57599999 + 1 ms elapsed + 28800000 for the zone gives 86400000, which is day 1, and
// an offset of 1 makes it 2.
struct ServerClockCase {
    int64_t replyTime;         // 0: no reply yet
    int64_t elapsedMs;         // device clock advance since the reply
    int32_t dayOffset;
    int64_t serverTime, serverSec;
    int32_t serverDay;
};

TEST(HttpManagerClockTest, ServerTimeAndDayFollowTheLastReplyInUtcPlus8) {
    const ServerClockCase cases[] = {
        {0, 5000, 0, 0, 0, 0},
        {0, 0, 2, 0, 0, 2},
        {1000, 3600000, 0, 32401000, 32401, 0},
        {57600000, 0, 0, 86400000, 86400, 1},
        {57599999, 0, 0, 86399999, 86399, 0},
        {57599999, 1, 1, 86400000, 86400, 2},
        {1700000000000, 0, 0, 1700028800000, 1700028800, 19676},
    };
    for (const ServerClockCase& c : cases) {
        int64_t now = 1690000000000;
        // The lambda holds a reference to now, so raising now further down moves the device clock
        // without installing it again.
        BaseLib::TimeUtil::SetClockForTests([&] { return now; });
        HttpManager::ResetForTests();
        HttpManager& m = HttpManager::Instance();
        // A row with time 0 skips the update, leaving the state before any reply: the time stays 0
        // however far the device clock moves, yet the day offset still counts.
        if (c.replyTime) m.UpdateServerTime(c.replyTime);
        for (int i = 0; i < c.dayOffset; ++i) m.AddDayOffSet();
        // The advance has to follow UpdateServerTime, since only time passed after the reply is
        // added to it.
        now += c.elapsedMs;
        EXPECT_EQ(m.GetServerTime(), c.serverTime) << c.replyTime;
        EXPECT_EQ(m.GetServerSec(), c.serverSec) << c.replyTime;
        EXPECT_EQ(m.GetServerDay(), c.serverDay) << c.replyTime;
    }
    // The installed lambda refers to a loop variable that no longer exists, so it must be removed
    // before anything reads the clock again.
    BaseLib::TimeUtil::SetClockForTests(nullptr);
    HttpManager::ResetForTests();
}

class HttpManagerTest : public testsupport::LocalGameServer {
protected:
    struct Outcome {
        int calls = 0;
        int failures = 0;
        bool failureHadReply = false;
        HttpResponseData reply;
    };
    // Posts a log-in request and waits for it to end, with or without a failure handler.
    Outcome PostLogin(bool withFailureHandler) {
        // Shared with the callbacks, so a reply arriving after a failed wait still writes to live
        // memory.
        auto out = std::make_shared<Outcome>();
        Hotfix::HttpLoginRequest request;
        request.mac = "dev";
        HttpManager::Callback<HttpResponseData> ok = [out](int64_t status, const engine::HttpHeaders& headers,
                                                            HttpResponseData& reply) {
            EXPECT_EQ(status, 200);
            EXPECT_FALSE(headers.empty());
            ++out->calls;
            out->reply = reply;
        };
        if (withFailureHandler)
            HttpManager::Instance().Post<HttpResponseData>(request, ok, [out](const HttpResponseData* reply) {
                ++out->failures;
                out->failureHadReply = reply != nullptr;
            });
        else
            HttpManager::Instance().Post<HttpResponseData>(request, ok);
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(Settle());
        return *out;
    }
};

// A non-ok status is the odd row: without a handler it reaches neither the callback nor the log-in
// stage, yet its time is still taken.
TEST_F(HttpManagerTest, RepliesReachTheCallbackOrTheLoginStageAsTheirStatusSays) {
    struct Case {
        const char* name;
        std::optional<Kind> fault;
        int calls;
        int loginStages;    // without a failure handler
        bool clockMoved;    // the reply's time was taken
        bool failureReply;  // with a failure handler: it saw a reply
    } cases[] = {
        {"ok", std::nullopt, 1, 0, true, false},
        {"non-ok status", Kind::NonOkStatus, 0, 0, true, true},
        {"HTTP 500", Kind::Http500, 0, 1, false, false},
        {"malformed body", Kind::MalformedBody, 0, 1, false, false},
        {"no answer", Kind::NoAnswer, 0, 1, false, false},
        {"no time", Kind::NoTime, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        for (bool handler : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (handler ? " with a failure handler" : ""));
            HttpManager::ResetForTests();
            // Far from the server's 1700000000000, so the checks below can tell a kept clock from
            // a moved one.
            HttpManager::Instance().UpdateServerTime(1000);  // a clock from an earlier reply
            loginStageEntries = 0;
            server->ClearFaults();
            server->SetTime(1700000000000);
            if (c.fault) server->AddFault({*c.fault, "", std::chrono::milliseconds(0), 1});
            Outcome o = PostLogin(handler);
            EXPECT_EQ(o.calls, c.calls);
            const bool failed = c.calls == 0;
            EXPECT_EQ(loginStageEntries, handler ? 0 : c.loginStages);
            EXPECT_EQ(o.failures, handler && failed ? 1 : 0);
            if (handler && failed) {
                EXPECT_EQ(o.failureHadReply, c.failureReply);
            }
            const int64_t base = c.clockMoved ? 1700000000000 : 1000;
            // The device clock keeps running during the request, so the time is checked against a
            // one-minute window, 28801000 to 28861000 when the old clock is kept.
            EXPECT_GE(HttpManager::Instance().GetServerTime(), base + HttpManager::kZoneOffsetMs);
            EXPECT_LT(HttpManager::Instance().GetServerTime(), base + HttpManager::kZoneOffsetMs + 60000);
            if (c.calls) {
                EXPECT_EQ(o.reply.data, "{}");
            }
        }
    }
}

TEST_F(HttpManagerTest, UnreadableRepliesAreLoggedAndEnvelopeTypesAreChecked) {
    testsupport::LogCapture log;
    HttpManager& m = HttpManager::Instance();
    EXPECT_FALSE(m.ParseServerData<HttpResponseData>(std::nullopt));
    EXPECT_FALSE(m.ParseServerData<HttpResponseData>(std::string()));
    EXPECT_EQ(log.CountOf("Server data is null"), 2);
    // Broken JSON, a non-object, wrongly typed fields and a time too large for int64_t each fail
    // with one log line, hence six below.
    for (const char* bad : {"[1]", "{\"status\":5}", "{\"time\":\"x\"}", "{\"time\":18446744073709551615}", "{\"data\":{}}", "{"})
        EXPECT_FALSE(m.ParseServerData<HttpResponseData>(std::string(bad))) << bad;
    EXPECT_EQ(log.CountOf("ServerData deserialization failed."), 6);
    // A null data field reads as an empty string, and the unknown key is ignored.
    auto r = m.ParseServerData<HttpResponseData>(std::string(R"({"status":"ok","data":null,"time":5,"more":1})"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, "ok");
    EXPECT_EQ(r->data, "");
    EXPECT_EQ(r->time, 5);
}

// The server time adds the device clock's advance and the zone offset to the reply's time: a time
// that would overflow there is refused, the last one of the calendar is taken.
TEST_F(HttpManagerTest, ClockValuesOutsideTheCalendarAreRefused) {
    testsupport::LogCapture log;
    HttpManager& m = HttpManager::Instance();
    // The second value is one millisecond above the largest accepted time; negative times are
    // refused too.
    for (const char* bad : {R"({"time":9223372036854775807})", R"({"time":253402300800000})", R"({"time":-1})",
                            R"({"time":-9223372036854775808})"})
        EXPECT_FALSE(m.ParseServerData<HttpResponseData>(std::string(bad))) << bad;
    auto r = m.ParseServerData<HttpResponseData>(std::string(R"({"status":"ok","time":253402300799999})"));
    ASSERT_TRUE(r);
    // No UpdateServerTime call comes before this: parsing a good reply is what sets the clock.
    EXPECT_GE(m.GetServerTime(), HttpResponseData::kMaxTime);
    EXPECT_GT(m.GetServerDay(), 0);
}

}  // namespace
