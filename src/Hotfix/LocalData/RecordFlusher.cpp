/*
 * Routes the engine's pause and quit callbacks to one flush; a resume (paused false) does nothing.
 */
#include "Hotfix/LocalData/RecordFlusher.h"

#include "Hotfix/LocalData/ServerDataManager.h"

namespace Hotfix {

void RecordFlusher::OnApplicationPause(bool paused) {
    if (paused) ServerDataManager::Instance().Flush();
}

void RecordFlusher::OnApplicationQuit() { ServerDataManager::Instance().Flush(); }

}  // namespace Hotfix
