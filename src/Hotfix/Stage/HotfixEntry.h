// The application layer's entry object. The start-up framework creates it (through the entry
// factory that Install puts in place) with the persistent scene object "HotFixMono", which forwards
// the engine's calls: creation starts the sound manager and then the stage manager, the first frame
// enters the init stage, every physics step steps the sound manager and then the current stage, and
// destruction leaves the current stage and tears both managers down.
#pragma once

#include "BaseLib/HotfixInit/HotfixBaseEntry.h"

namespace Hotfix {

class HotfixEntry : public BaseLib::HotfixBaseEntry {
public:
    // Installs the factory of this entry object with BaseLib::HotFixManager.
    static void Install();

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;
    void OnAppPause(bool) override {}

    float DeltaTime() const { return _deltaTime; }

private:
    float _deltaTime = 0;  // the length of the last physics step, seconds
};

}  // namespace Hotfix
