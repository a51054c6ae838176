// The first scene's start-up object until the full start-up settings exist: it fills the module
// sequence with the hand-over module and ticks the timer heap every frame.
#pragma once

#include "engine/ComponentT.h"

namespace client {

class ClientStartup : public engine::ComponentT<ClientStartup> {
protected:
    void Awake() override;
    void Update() override;
};

// Builds the first scene ("Start"): the start-up object "SetUp".
bool BuildStartScene();

}  // namespace client
