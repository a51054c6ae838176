// A wait object that the awaiting routine polls once per frame: it keeps waiting while the flag is set.
#pragma once

namespace BaseLib {

class InternalYieldInstruction {
public:
    bool KeepWaiting() const { return b_Waiting; }
    void InternalSetWaiting(bool waiting) { b_Waiting = waiting; }

private:
    bool b_Waiting = false;
};

}  // namespace BaseLib
