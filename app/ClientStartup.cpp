/*
 * Queues a SetupHotfixModule as the object wakes and sets the module sequence going, then feeds
 * the timer heap the frame's delta time on each update.
 */
#include "ClientStartup.h"

#include <memory>

#include "BaseLib/HotfixInit/SetupHotfixModule.h"
#include "BaseLib/Module/ModuleManager.h"
#include "BaseLib/Timer/TimerHeap.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace client {

void ClientStartup::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    auto& modules = BaseLib::ModuleManager::Instance();
    modules.AppendModule(std::make_shared<BaseLib::SetupHotfixModule>());
    // A sequence that already has a current module is not started again.
    if (!modules.CurrentModule()) modules.Run();
}

void ClientStartup::Update() { BaseLib::TimerHeap::Tick(engine::Time::DeltaTime()); }

bool BuildStartScene() {
    engine::GameObject::Create("SetUp")->AddComponent<ClientStartup>();
    return true;
}

}  // namespace client
