// The record of one timer: its id, its repeat interval and the clock value at which it is next due.
// The handler and its stored arguments live in the derived TimerData records.
#pragma once

#include <any>
#include <cstdint>

namespace BaseLib {

class AbsTimerData {
public:
    AbsTimerData() = default;
    virtual ~AbsTimerData() = default;
    AbsTimerData(const AbsTimerData&) = delete;
    AbsTimerData& operator=(const AbsTimerData&) = delete;

    uint32_t NTimerId() const { return m_nTimerId; }
    void SetNTimerId(uint32_t value) { m_nTimerId = value; }
    // Repeat interval in milliseconds; below 1 makes a one-shot timer.
    int32_t NInterval() const { return m_nInterval; }
    void SetNInterval(int32_t value) { m_nInterval = value; }
    // Clock value (milliseconds) at which the timer is next due.
    uint64_t UnNextTick() const { return m_unNextTick; }
    void SetUnNextTick(uint64_t value) { m_unNextTick = value; }

    // The handler as a general callable: an empty std::any when there is none, else the record's
    // std::function handler type.
    virtual std::any Action() const = 0;
    // Stores the callable when it holds exactly the record's handler type (the std::function type
    // named TimerData<...>::Handler), and none otherwise.
    virtual void SetAction(const std::any& action) = 0;
    // Calls the handler with the stored arguments; a record without a handler does nothing.
    virtual void DoAction() = 0;

protected:
    uint32_t m_nTimerId = 0;
    int32_t m_nInterval = 0;
    uint64_t m_unNextTick = 0;
};

}  // namespace BaseLib
