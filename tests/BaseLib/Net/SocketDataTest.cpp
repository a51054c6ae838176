// Framing of the message socket: headers, and assembling messages from reads cut anywhere.
#include "BaseLib/Net/SocketData.h"
#include "BaseLib/Net/SocketTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

#include "BaseLib/Net/SocketHelper.h"

namespace {

using BaseLib::SocketData;
using BaseLib::SocketHelper;
using sockettest::Bytes;
using sockettest::Frame;
using sockettest::Message;

// Feeds chunks straight into the receiving side and collects what Update hands on.
class Receiving {
public:
    // Both handlers capture this, so the object has to stay where it was built.
    Receiving() {
        helper.AddSocketDataHandler([this](uint16_t p, const std::string& b) { got.push_back({p, b}); });
        helper.AddSocketErrorAction([this](const BaseLib::SocketError& e) { errors.push_back(e.Msg); });
    }
    // Feeds the half-open range [from, to) as if it were one socket read. lastError changes only
    // when the read is rejected.
    bool Feed(const Bytes& bytes, size_t from, size_t to) {
        std::string error;
        bool ok = helper.OnReceiveData(std::span<const uint8_t>(bytes.data() + from, to - from), error);
        if (!ok) lastError = error;
        return ok;
    }
    std::vector<Message> Take() {
        helper.Update();
        // Leaves got empty, so the next Take() returns only messages that arrived later.
        return std::exchange(got, {});
    }
    SocketHelper helper;
    std::vector<Message> got;
    std::vector<std::string> errors;
    std::string lastError;
};

TEST(SocketData, HeadersAreBigEndianAndBodiesMustFitSixteenBits) {
    struct Case {
        uint16_t protocol;
        size_t length;
        std::optional<std::array<uint8_t, 4>> head;
    };
    // The length field counts the four header bytes too: a body of 300 gives 304, which is 0x0130.
    // A body of 65531 gives 65535, the largest value that fits; 65532 would need 65536 and yields
    // no header.
    const Case cases[] = {
        {0x0102, 0, std::array<uint8_t, 4>{0x00, 0x04, 0x01, 0x02}},
        {0xABCD, 300, std::array<uint8_t, 4>{0x01, 0x30, 0xAB, 0xCD}},
        {1001, 65531, std::array<uint8_t, 4>{0xFF, 0xFF, 0x03, 0xE9}},
        {1, 65532, std::nullopt},
        {1, 1u << 20, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(SocketData::GetHeadBytes(c.protocol, c.length), c.head);
    }
}

// Three frames back to back, one with an empty body and one with non-ASCII text.
const std::vector<Message> kMessages = {{1, "{\"a\":1}"}, {2, ""}, {0xFFFE, "勇者 hero"}};

// The frames take 11, 4 and 15 bytes, 30 in all: four header bytes each, plus the body counted in
// UTF-8 bytes, not characters.
Bytes Stream() {
    Bytes s;
    for (const auto& m : kMessages) {
        Bytes f = Frame(m.protocol, m.body);
        s.insert(s.end(), f.begin(), f.end());
    }
    return s;
}

TEST(SocketData, MessagesCutAnywhereArriveOnceAndWhole) {
    const Bytes s = Stream();
    const size_t n = s.size();
    // Every way of cutting the stream into two or three reads.
    for (size_t a = 1; a < n; ++a) {
        // Starting b at a includes the two-read cuts: when both are equal, the middle read would
        // be empty and is skipped.
        for (size_t b = a; b < n; ++b) {
            SCOPED_TRACE(testing::Message() << "cuts " << a << ", " << b);
            // Built anew for each cut, so a partial frame left by one round cannot affect the
            // next.
            Receiving r;
            ASSERT_TRUE(r.Feed(s, 0, a));
            if (b > a) {
                ASSERT_TRUE(r.Feed(s, a, b));
            }
            ASSERT_TRUE(r.Feed(s, b, n));
            ASSERT_EQ(r.Take(), kMessages);
        }
    }
    // Reads of every fixed size.
    for (size_t piece = 1; piece <= n; ++piece) {
        SCOPED_TRACE(piece);
        Receiving r;
        // A piece of 1 splits even the two-byte fields, and a piece of n is the whole stream at
        // once. min() shortens the last read when n is not a multiple of piece.
        for (size_t at = 0; at < n; at += piece) ASSERT_TRUE(r.Feed(s, at, std::min(n, at + piece)));
        ASSERT_EQ(r.Take(), kMessages);
    }
}

TEST(SocketData, EachMessageIsHandedOnAsSoonAsItIsComplete) {
    const Bytes s = Stream();
    const size_t first = Frame(1, "{\"a\":1}").size();
    Receiving r;
    // Ten of the first frame's 11 bytes: header and length are known, but nothing may be handed on
    // yet.
    r.Feed(s, 0, first - 1);
    EXPECT_TRUE(r.Take().empty());
    r.Feed(s, first - 1, first);
    EXPECT_EQ(r.Take(), (std::vector<Message>{kMessages[0]}));
    // The empty body is complete with its header, also as the last bytes received.
    r.Feed(s, first, first + 4);
    EXPECT_EQ(r.Take(), (std::vector<Message>{kMessages[1]}));
    r.Feed(s, first + 4, s.size());
    EXPECT_EQ(r.Take(), (std::vector<Message>{kMessages[2]}));
}

// The length includes its own header, so 4, an empty body, is the smallest legal value. Anything
// lower would put the end of the frame inside its header.
TEST(SocketData, ALengthFieldBelowFourIsAReceiveError) {
    for (uint8_t length : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(length));
        Bytes s = Frame(7, "ok");
        s.insert(s.end(), {0x00, length, 0x00, 0x09});  // malformed header
        Bytes after = Frame(8, "after");
        s.insert(s.end(), after.begin(), after.end());
        Receiving r;
        EXPECT_FALSE(r.Feed(s, 0, s.size()));
        EXPECT_NE(r.lastError.find("invalid frame length " + std::to_string(length)), std::string::npos);
        // Frame 8 follows the malformed header and is not delivered, because the start of the next
        // frame can no longer be known.
        EXPECT_EQ(r.Take(), (std::vector<Message>{{7, "ok"}}));  // what came before is delivered
    }
}

TEST(SocketData, BodiesAreUtf8Text) {
    // The literal is split because a hex escape takes in all hex digits that follow, and b is one.
    // The byte 0xFF cannot occur in UTF-8, so it is replaced by U+FFFD, encoded as EF BF BD.
    const std::string ill = "a\xFF" "b";
    Bytes s = Frame(3, ill);
    Receiving r;
    r.Feed(s, 0, s.size());
    EXPECT_EQ(r.Take(), (std::vector<Message>{{3, "a\xEF\xBF\xBD" "b"}}));
}

TEST(SocketHelperUpdate, MessagesGoFirstThenErrorsInArrivalOrder) {
    Receiving r;
    std::vector<std::string> order;
    r.helper.AddSocketDataHandler([&](uint16_t p, const std::string&) { order.push_back("m" + std::to_string(p)); });
    r.helper.AddSocketErrorAction([&](const BaseLib::SocketError& e) { order.push_back(e.Msg); });
    // Queued before either message, yet expected after both: Update() delivers messages ahead of
    // errors, and arrival order holds only within each kind.
    r.helper.AddSocketError({BaseLib::SocketErrorType::SendError, "e1"});
    Bytes s = Frame(1, "x");
    r.Feed(s, 0, s.size());
    r.helper.AddSocketError({BaseLib::SocketErrorType::ServerClose, "e2"});
    r.Feed(s, 0, s.size());
    r.helper.Update();
    EXPECT_EQ(order, (std::vector<std::string>{"m1", "m1", "e1", "e2"}));
    order.clear();
    r.helper.Update();
    EXPECT_TRUE(order.empty());
}

TEST(SocketHelperUpdate, HandlersMayReplaceThemselvesOrDisposeTheHelper) {
    Receiving r;
    Bytes s;
    for (uint16_t p = 1; p <= 3; ++p) {
        Bytes f = Frame(p, "b");
        s.insert(s.end(), f.begin(), f.end());
    }
    std::vector<uint16_t> seen;
    // Message 1 reaches this handler, which installs the inner one in its own place. Message 2
    // goes to the inner one, which records 2 + 100 and disposes the helper. Message 3 and the
    // queued error are then dropped, which leaves {1, 102}.
    r.helper.AddSocketDataHandler([&](uint16_t p, const std::string&) {
        seen.push_back(p);
        r.helper.AddSocketDataHandler([&](uint16_t q, const std::string&) {
            seen.push_back(q + 100);
            r.helper.Dispose();
        });
    });
    r.helper.AddSocketError({BaseLib::SocketErrorType::ReceiveError, "dropped by Dispose"});
    r.Feed(s, 0, s.size());
    r.helper.Update();
    EXPECT_EQ(seen, (std::vector<uint16_t>{1, 102}));
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(r.helper.QueuedCount(), 0u);
}

}  // namespace
