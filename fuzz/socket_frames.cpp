// Socket frames: the input is a byte stream from the server, cut into reads of the sizes that its
// first bytes give (a count, then that many sizes, used in turn) and fed to the message socket's
// frame assembly as the I/O thread feeds it; the main thread then takes the messages. They must be
// exactly the frames of the stream up to the first malformed one, whatever the cuts. Each message's
// body is then read as the socket model reads it: as the reply of every listener (the base reply
// with its error code) and, for the heartbeat's protocol, as the heartbeat reply.
#include <string>
#include <utility>
#include <vector>

#include "BaseLib/Net/SocketHelper.h"
#include "FuzzSupport.h"
#include "Hotfix/Net/Socket/SocketEvent.h"
#include "Hotfix/Net/Socket/SocketModel.h"
#include "engine/Net/Utf8.h"

namespace {

using Message = std::pair<uint16_t, std::string>;

// The frames of the stream as the frame layout defines them; false at a malformed length (a whole
// header whose length is below its own 4 bytes).
bool Frames(std::span<const uint8_t> s, std::vector<Message>& out) {
    size_t at = 0;
    while (s.size() - at >= 4) {
        const size_t length = static_cast<size_t>(s[at] << 8 | s[at + 1]);
        if (length < 4) return false;
        if (s.size() - at < length) return true;
        const uint16_t protocol = static_cast<uint16_t>(s[at + 2] << 8 | s[at + 3]);
        std::string body(reinterpret_cast<const char*>(s.data() + at + 4), length - 4);
        engine::Utf8::MakeValid(body);  // the body is UTF-8 text: bytes that are not arrive replaced
        out.emplace_back(protocol, std::move(body));
        at += length;
    }
    return true;  // a header cut short is still being assembled: its length is not yet seen
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    fuzzsupport::Input in(data, size);
    std::vector<size_t> cuts(1 + in.Byte() % 8);
    for (size_t& c : cuts) c = 1 + in.Byte();
    const std::span<const uint8_t> stream = in.Rest();

    // A new socket for each input: one connection's stream.
    BaseLib::SocketHelper socket;
    std::vector<Message> got;
    std::vector<std::string> errors;
    socket.AddSocketDataHandler([&](uint16_t protocol, const std::string& body) { got.emplace_back(protocol, body); });
    socket.AddSocketErrorAction([&](const BaseLib::SocketError& e) { errors.push_back(e.Msg); });
    bool ok = true;
    std::string error;
    for (size_t at = 0, i = 0; at < stream.size() && ok; ++i) {
        const size_t n = std::min(cuts[i % cuts.size()], stream.size() - at);
        ok = socket.OnReceiveData(stream.subspan(at, n), error);
        at += n;
    }
    socket.Update();
    std::vector<Message> want;
    const bool wellFormed = Frames(stream, want);
    if (ok != wellFormed) fuzzsupport::Broken("a malformed frame was taken, or a good one refused");
    if (!ok && error.empty()) fuzzsupport::Broken("a malformed frame was refused without a reason");
    if (got != want) fuzzsupport::Broken("the messages are not the frames of the stream");
    for (const auto& [protocol, body] : got) {
        const Hotfix::SocketEvent evt(Hotfix::SocketModel::GetSocketEventType(protocol), protocol, body);
        if (protocol == Hotfix::SocketModel::kTickProtocol)
            evt.GetResponse<Hotfix::SocketModel::TickResponse>();
        else
            evt.GetResponse<Hotfix::ResponseData>();
    }
    socket.Dispose();
    return 0;
}
