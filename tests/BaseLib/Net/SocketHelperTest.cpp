// The message socket against a raw loopback TCP server.
#include "BaseLib/Net/SocketHelper.h"
#include "BaseLib/Net/SocketTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/Core/FrameHooks.h"
#include "support/LogCapture.h"
#include "support/LoopbackTcpServer.h"

namespace {

using namespace std::chrono_literals;
using BaseLib::SocketData;
using BaseLib::SocketError;
using BaseLib::SocketErrorType;
using BaseLib::SocketHelper;
using sockettest::Bytes;
using sockettest::Frame;
using sockettest::Message;

// Joins a client to a loopback server that the test drives by hand. The handlers run inside
// helper.Update() on the test thread, so got and errors need no lock, although the bytes are
// received in the background.
class SocketHelperTest : public ::testing::Test {
protected:
    SocketHelperTest() {
        helper.AddSocketDataHandler([this](uint16_t p, const std::string& b) { got.push_back({p, b}); });
        helper.AddSocketErrorAction([this](const SocketError& e) { errors.push_back(e); });
    }

    // Connects and accepts; the result arrives on this (the main) thread.
    bool Connect(int port) {
        // Empty means no answer yet, which differs from an answer of false.
        std::optional<bool> result;
        helper.ConnectAsync("127.0.0.1", port, [&](bool ok) { result = ok; });
        // Only the fixture's own port has a connection to accept; the failure tests pass other
        // ports and go straight to waiting for the result.
        if (port == server.Port() && !server.Accept()) return false;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!result && std::chrono::steady_clock::now() < deadline) helper.WaitAndDispatch(100ms);
        // No answer within 10 s counts as a failed connection.
        return result.value_or(false);
    }
    // Waits until the client has read `total` bytes in all.
    bool WaitReceived(uint64_t total) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // The total is cumulative, so callers pass the sum of what was written so far, not the
        // size of the last piece.
        while (helper.ReceivedBytes() < total) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
        return true;
    }
    // Waits for `count` queued messages and errors, then delivers them.
    void Deliver(size_t count) {
        // Messages and errors count together: a frame followed by a close by the server makes two.
        EXPECT_TRUE(helper.WaitForQueued(count, 10s));
        helper.Update();
    }
    std::vector<Message> Take() { return std::exchange(got, {}); }
    // Reads `count` frames sent by the client, `piece` bytes per read at most.
    std::vector<Message> ServerReadFrames(size_t count, size_t piece) {
        // A read that fails ends the loop early, and the shorter list then fails the caller's
        // comparison.
        std::vector<Message> out;
        for (size_t i = 0; i < count; ++i) {
            auto head = server.Read(4, 10s, piece);
            if (!head) break;
            // The first two bytes hold the big-endian length with the header included, so 00 06
            // leaves a body of two bytes.
            const size_t total = (size_t((*head)[0]) << 8) | (*head)[1];
            const uint16_t protocol = uint16_t(((*head)[2] << 8) | (*head)[3]);
            auto body = server.Read(total - 4, 10s, piece);
            if (!body) break;
            out.push_back({protocol, std::string(body->begin(), body->end())});
        }
        return out;
    }

    testsupport::LoopbackTcpServer server;
    SocketHelper helper;
    std::vector<Message> got;
    std::vector<SocketError> errors;
};

TEST_F(SocketHelperTest, ServerFramesSplitAcrossReadsInEveryWayArriveWhole) {
    ASSERT_TRUE(Connect(server.Port()));
    const std::vector<Message> messages = {{2, ""}, {0x1234, "勇者"}};
    Bytes s;
    for (const auto& m : messages) {
        Bytes f = Frame(m.protocol, m.body);
        s.insert(s.end(), f.begin(), f.end());
    }
    const size_t n = s.size();
    uint64_t sent = 0;
    // A failed ASSERT leaves only this lambda, not the test. sent keeps growing over all rounds,
    // because one connection serves them all and the client's byte count goes on.
    auto send = [&](size_t from, size_t to) {
        ASSERT_TRUE(server.Write(std::span<const uint8_t>(s.data() + from, to - from)));
        sent += to - from;
        ASSERT_TRUE(WaitReceived(sent));  // one read per piece: the next piece is not merged into it
    };
    // The two frames take 4 and 10 bytes, so the cuts run from 1 to 13. Sharing the connection
    // also means that a byte left over from one round would spoil the next.
    for (size_t a = 1; a < n; ++a) {
        for (size_t b = a; b < n; ++b) {
            SCOPED_TRACE(testing::Message() << "cuts " << a << ", " << b);
            send(0, a);
            if (b > a) {
                send(a, b);
            }
            send(b, n);
            Deliver(messages.size());
            ASSERT_EQ(Take(), messages);
        }
    }
    // Two and a half frames in one read; the half completes with the next.
    Bytes big;
    for (int i = 0; i < 3; ++i) {
        Bytes f = Frame(uint16_t(10 + i), "part" + std::to_string(i));
        big.insert(big.end(), f.begin(), f.end());
    }
    // Three frames of 9 bytes make 27, so the cut at 24 leaves the last one with its header and
    // "pa" but without "rt2".
    const size_t cut = big.size() - 3;
    // send() reads from s, so the new bytes have to be placed there.
    s = big;
    send(0, cut);
    Deliver(2);
    EXPECT_EQ(Take(), (std::vector<Message>{{10, "part0"}, {11, "part1"}}));
    send(cut, big.size());
    Deliver(1);
    EXPECT_EQ(Take(), (std::vector<Message>{{12, "part2"}}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SocketHelperTest, ClientFramesAreWrittenBigEndianWholeAndInOrder) {
    ASSERT_TRUE(Connect(server.Port()));
    const std::vector<Message> messages = {
        {1, "{}"}, {2, ""}, {0xBEEF, "名字 ✓"}, {3, std::string(SocketData::kMaxBodyLength, 'm')}};
    // Reading in small pieces empties the socket slowly, so the frame of 65535 bytes may need
    // several writes; the frames must still come out whole and in order.
    for (size_t piece : {size_t(1), size_t(3), size_t(4096), size_t(0)}) {
        SCOPED_TRACE(piece);
        for (const auto& m : messages) EXPECT_TRUE(helper.SendData(m.protocol, m.body));
        EXPECT_EQ(ServerReadFrames(messages.size(), piece), messages);
    }
    // The exact bytes of one frame.
    EXPECT_TRUE(helper.SendData(0x0102, "ab"));
    EXPECT_EQ(server.Read(6), (Bytes{0x00, 0x06, 0x01, 0x02, 'a', 'b'}));
}

TEST_F(SocketHelperTest, ABodyTooLargeForTheLengthFieldIsRefused) {
    ASSERT_TRUE(Connect(server.Port()));
    testsupport::LogCapture log;
    // One byte over the limit: 65532 plus the header is 65536, which a 16-bit length cannot hold.
    EXPECT_FALSE(helper.SendData(5, std::string(SocketData::kMaxBodyLength + 1, 'x')));
    EXPECT_EQ(log.CountErrors("SocketHelper.SendData() => body of 65532 bytes does not fit a frame"), 1);
    // The refusal must leave the connection usable and no partial frame on the wire.
    EXPECT_TRUE(helper.SendData(6, "next"));
    EXPECT_EQ(ServerReadFrames(1, 0), (std::vector<Message>{{6, "next"}}));  // nothing else was sent
}

TEST_F(SocketHelperTest, SendingWhileNotConnectedIsDroppedSilently) {
    testsupport::LogCapture log;
    EXPECT_FALSE(helper.SendData(1, "{}"));
    // Would deliver a queued error, so the empty list below shows that none was queued.
    helper.Update();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(log.CountErrors(""), 0);
}

TEST_F(SocketHelperTest, ReadsAndWritesShareTheConnectionWithoutRacing) {
    ASSERT_TRUE(Connect(server.Port()));
    constexpr int kCount = 400;
    std::atomic<bool> echoOk{true};
    std::thread echo([&] {  // the server sends back every frame it gets
        for (int i = 0; i < kCount; ++i) {
            auto head = server.Read(4);
            // The cast to void lets the lambda set the flag and leave in one statement.
            if (!head) return void(echoOk = false);
            const size_t total = (size_t((*head)[0]) << 8) | (*head)[1];
            auto body = server.Read(total - 4);
            if (!body) return void(echoOk = false);
            Bytes f = *head;
            f.insert(f.end(), body->begin(), body->end());
            if (!server.Write(f)) return void(echoOk = false);
        }
    });
    std::vector<Message> sent;
    for (int i = 0; i < kCount; ++i) {
        // Sizes run from 0 to below 3000 and the fill letter changes with i, so bytes mixed up
        // between frames would show in the comparison.
        sent.push_back({uint16_t(i), std::string(size_t(i * 37 % 3000), char('a' + i % 26))});
        ASSERT_TRUE(helper.SendData(sent.back().protocol, sent.back().body));
        if (i % 16 == 0) helper.Update();  // receive while sending
    }
    // The join shows only that the server has written its answers; the client may still be
    // reading, hence the loop below.
    echo.join();
    EXPECT_TRUE(echoOk);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (got.size() < sent.size() && std::chrono::steady_clock::now() < deadline) {
        helper.WaitForQueued(1, 100ms);
        helper.Update();
    }
    EXPECT_EQ(got, sent);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SocketHelperTest, ConnectFailuresAnswerFalseAndQueueUnReachable) {
    // The temporary server is given a port and frees it when the lambda returns, so nothing
    // listens there any more.
    const int closedPort = [] {
        testsupport::LoopbackTcpServer gone;
        return gone.Port();
    }();
    // 0 and 70000 are not ports one can connect to, and must be reported in the same way as a
    // refused connection.
    for (int port : {closedPort, 0, 70000}) {
        SCOPED_TRACE(port);
        EXPECT_FALSE(Connect(port));
        EXPECT_FALSE(helper.IsConnected());
        Deliver(1);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].Type, SocketErrorType::UnReachable);
        // Only the beginning is fixed; the test leaves open what follows it.
        EXPECT_EQ(errors[0].Msg.rfind("无法连接到服务器: ", 0), 0u) << errors[0].Msg;
        errors.clear();
    }
}

TEST_F(SocketHelperTest, TheServerClosingIsReportedOnce) {
    ASSERT_TRUE(Connect(server.Port()));
    server.Write(Frame(1, "bye"));
    server.CloseClient();
    // One message and one error: a close must not discard the frame received before it.
    Deliver(2);
    EXPECT_EQ(Take(), (std::vector<Message>{{1, "bye"}}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Type, SocketErrorType::ServerClose);
    EXPECT_EQ(errors[0].Msg, "服务器连接已关闭");
    // The connection is over: the socket says so and drops sends, without a second error.
    EXPECT_FALSE(helper.IsConnected());
    EXPECT_FALSE(helper.SendData(1, "{}"));
    helper.Update();
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SocketHelperTest, AMalformedLengthEndsReading) {
    ASSERT_TRUE(Connect(server.Port()));
    // A length of 2 is smaller than the four-byte header itself.
    server.Write(Bytes{0x00, 0x02, 0x00, 0x01});
    Deliver(1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Type, SocketErrorType::ReceiveError);
    EXPECT_EQ(errors[0].Msg.rfind("接收数据时出错: ", 0), 0u) << errors[0].Msg;
    EXPECT_FALSE(helper.IsConnected());
    EXPECT_FALSE(helper.SendData(1, "{}"));
    EXPECT_TRUE(server.WaitClientClosed());
    const uint64_t before = helper.ReceivedBytes();
    server.Write(Frame(2, "ignored"));
    EXPECT_FALSE(helper.WaitForQueued(1, 200ms));
    // An unchanged count shows that reading has stopped, not merely that the later frame was
    // thrown away.
    EXPECT_EQ(helper.ReceivedBytes(), before);
}

TEST_F(SocketHelperTest, DisposeWhileAReadIsPendingEndsQuietly) {
    ASSERT_TRUE(Connect(server.Port()));
    helper.Dispose();
    EXPECT_FALSE(helper.IsConnected());
    EXPECT_TRUE(server.WaitClientClosed());
    // Ending the read by disposing must not look like a close by the server, so no error may be
    // queued.
    EXPECT_FALSE(helper.WaitForQueued(1, 100ms));
    EXPECT_EQ(helper.QueuedCount(), 0u);
}

TEST_F(SocketHelperTest, DisposeFromInsideAHandler) {
    ASSERT_TRUE(Connect(server.Port()));
    int calls = 0;
    // Takes the place of the fixture's handler, so calls counts the deliveries instead of got.
    helper.AddSocketDataHandler([&](uint16_t, const std::string&) {
        ++calls;
        helper.Dispose();
    });
    Bytes s = Frame(1, "a");
    Bytes f2 = Frame(2, "b");
    s.insert(s.end(), f2.begin(), f2.end());
    server.Write(s);
    // Both frames are queued before Update() starts, so a count of one shows that Dispose()
    // dropped the second during delivery.
    Deliver(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(helper.IsConnected());
    EXPECT_TRUE(server.WaitClientClosed());
}

TEST_F(SocketHelperTest, ANewConnectionStartsWithAFreshFrame) {
    ASSERT_TRUE(Connect(server.Port()));
    Bytes half = Frame(1, "cut off");
    // The header promises a body of 7 bytes but only "cu" is sent. If that state were kept, the
    // next connection's bytes would be taken for the rest of it.
    server.Write(std::span<const uint8_t>(half.data(), 6));
    // Without this wait the client might reconnect before reading the fragment, and the test would
    // prove nothing.
    ASSERT_TRUE(WaitReceived(6));
    ASSERT_TRUE(Connect(server.Port()));  // closes the first connection
    server.Write(Frame(2, "fresh"));
    Deliver(1);
    EXPECT_EQ(Take(), (std::vector<Message>{{2, "fresh"}}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SocketHelperTest, ConnectResultsAreDeliveredByTheUpdateFrameHook) {
    std::optional<bool> result;
    helper.ConnectAsync("127.0.0.1", server.Port(), [&](bool ok) { result = ok; });
    ASSERT_TRUE(server.Accept());
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!result && std::chrono::steady_clock::now() < deadline) {
        // Takes the place of WaitAndDispatch(): running the frame hooks alone must deliver the
        // result.
        engine::RunFrameHooks(engine::FramePhase::Update);
        std::this_thread::yield();
    }
    // An empty optional is not equal to true, so a time-out fails here too.
    EXPECT_EQ(result, true);
    EXPECT_TRUE(helper.IsConnected());
}

}  // namespace
