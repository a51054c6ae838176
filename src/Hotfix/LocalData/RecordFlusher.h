// Writes the saved record's local copy and pushes pending changes when the application pauses or
// quits (ServerDataManager::Flush). Sits on a persistent object made when the record is loaded.
#pragma once

#include "engine/Core/ComponentT.h"

namespace Hotfix {

class RecordFlusher : public engine::ComponentT<RecordFlusher> {
public:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace Hotfix
