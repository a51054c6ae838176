// Base of the game side's entry object. The forwarding scene object "HotFixMono" calls these hooks;
// all are empty here.
#pragma once

#include <any>

#include "engine/Support/Args.h"

namespace BaseLib {

class HotfixBaseEntry {
public:
    virtual ~HotfixBaseEntry() = default;

    virtual void OnCreated() {}                 // once, when the forwarding object is created
    virtual void OnFirstFrame() {}              // once, before the forwarding object's first frame
    virtual void OnFrame() {}                   // every frame
    virtual void OnPhysicsStep() {}             // every physics step
    virtual void OnLateFrame() {}               // every frame, after all frame updates
    virtual void OnDestroyed() {}               // when the forwarding object is destroyed
    virtual void OnAppPause(bool /*pause*/) {}  // application paused (true) or resumed (false)
    virtual void OnAppFocus(bool /*focus*/) {}  // application gains (true) or loses (false) focus
    virtual void OnAppQuit() {}                 // application quits
    // Nothing calls it; the base answers none.
    virtual std::any OnMain2HotFix(int /*funcType*/, const engine::Args& /*data*/) { return {}; }
};

}  // namespace BaseLib
