// The event of one received socket message ("SocketEvent.ReceiveData.Protocol=" + the protocol
// number), and of the model's connect and error notices (no payload). Every listener of a protocol
// gets the same event: the body is read once, by the first GetResponse, into the type asked for
// then; later calls answer that reply when it is of (or derived from) the type they ask for, else
// nullptr. A body that is not a JSON object of the right field types is logged and answers nullptr.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "Hotfix/Net/Socket/ResponseData.h"
#include "HotfixFramework/Event/BaseEvent.h"

namespace Hotfix {

class SocketEvent : public BaseEvent {
public:
    static constexpr const char* kReceiveData = "SocketEvent.ReceiveData.Protocol=";
    static constexpr const char* kSocketError = "SocketEvent.SocketError";
    static constexpr const char* kSocketConnect = "SocketEvent.SocketConnect";

    explicit SocketEvent(std::string type) : BaseEvent(std::move(type)) {}
    SocketEvent(std::string type, uint16_t protocol, std::string data)
        : BaseEvent(std::move(type)), Protocol(protocol), _data(std::move(data)) {}

    uint16_t Protocol = 0;
    std::string _data;  // the raw JSON body

    template <class T>
    const T* GetResponse() const {
        static_assert(std::is_base_of_v<ResponseData, T>, "a socket reply derives from ResponseData");
        if (!m_read) {
            m_read = true;
            auto reply = std::make_shared<T>();
            if (Read(*reply)) m_response = std::move(reply);
        }
        return dynamic_cast<const T*>(m_response.get());
    }

private:
    bool Read(ResponseData& reply) const;

    mutable bool m_read = false;
    mutable std::shared_ptr<ResponseData> m_response;
};

}  // namespace Hotfix
