/*
 * Passes the engine's calls on to two singletons, the sound manager before the stage manager each
 * time, and keeps nothing itself but the length of the last step.
 */
#include "Hotfix/Stage/HotfixEntry.h"

#include <memory>

#include "BaseLib/HotfixInit/HotFixManager.h"
#include "Hotfix/Net/Socket/SocketModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/Stage/StageManager.h"
#include "engine/Core/Time.h"

namespace Hotfix {

void HotfixEntry::Install() {
    BaseLib::HotFixManager::SetEntryFactory([] { return std::make_unique<HotfixEntry>(); });
}

void HotfixEntry::OnCreated() {
    SocketModel::InstallHub();  // models may declare socket listeners from their first Init
    SoundManager::Instance().Init();
    StageManager::Instance().Init();
}

void HotfixEntry::OnFirstFrame() { StageManager::Instance().EnterStage(StageType::InitStage, {}); }

void HotfixEntry::OnPhysicsStep() {
    _deltaTime = engine::Time::DeltaTime();  // the fixed step inside a physics step
    // Sounds are stepped before the stage, so a sound that the stage starts during this step is
    // first stepped in the next one.
    SoundManager::Instance().Update(_deltaTime);
    StageManager::Instance().Update(_deltaTime);
}

void HotfixEntry::OnDestroyed() {
    SoundManager::Instance().Destroy();
    StageManager::Instance().Destroy();
}

}  // namespace Hotfix
