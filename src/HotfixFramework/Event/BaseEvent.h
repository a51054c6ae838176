// The record handed to every listener of a named event: the event's name ("ItemEvent.ItemChange")
// and an optional payload. Events that carry fields of their own derive from it and are dispatched
// whole (EventSupport::DispatchEvent(evt)); listeners read them back with As<T>().
#pragma once

#include <any>
#include <string>
#include <utility>

namespace Hotfix {

class BaseEvent {
public:
    BaseEvent() = default;
    explicit BaseEvent(std::string type) : _evtType(std::move(type)) {}
    BaseEvent(std::string type, std::any eventObj) : _evtType(std::move(type)), _evtObj(std::move(eventObj)) {}
    virtual ~BaseEvent() = default;

    const std::string& Type() const { return _evtType; }
    // The payload; empty when the event carries none.
    const std::any& EventObj() const { return _evtObj; }
    // The payload when it holds exactly a T, else nullptr.
    template <class T>
    const T* Payload() const {
        return std::any_cast<T>(&_evtObj);
    }
    // This event as a derived event class, or nullptr.
    template <class T>
    const T* As() const {
        return dynamic_cast<const T*>(this);
    }

protected:
    std::string _evtType;
    std::any _evtObj;
};

}  // namespace Hotfix
