// Waits of the battle's routines that run on the engine's clock (delayed hits and removals): such a
// routine awaits WhilePaused before it deals damage or removes a unit, so that nothing of the kind
// happens while the run is paused (the battle's own pause or the host's), whatever clock it waited on.
#pragma once

#include "engine/Routines/Task.h"

namespace Game {

class BattleWaits {
public:
    BattleWaits() = delete;

    // Completes at once while the run goes on; otherwise in the first frame in which it does again.
    static engine::Task<> WhilePaused();
    // Whether the run is paused now: callers test it first and start WhilePaused only then, which
    // saves the routine's frame in the usual case.
    static bool RunPaused();
};

}  // namespace Game
