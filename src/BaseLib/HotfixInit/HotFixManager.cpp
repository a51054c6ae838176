/*
 * Creates the game side's entry object and gives it the engine's callbacks. Load builds the entry
 * through the installed factory and then adds a HotFixBehaviour to a new scene object; its
 * callbacks look the entry up through Entry() on each call and pass the event on. Without an entry
 * they do nothing, so the factory has to be installed before Load.
 */
#include "BaseLib/HotfixInit/HotFixManager.h"

#include "BaseLib/Utils/Logger.h"
#include "engine/Core/GameObject.h"

namespace BaseLib {

void HotFixManager::SetEntryFactory(EntryFactory factory) { _entryFactory = std::move(factory); }

void HotFixManager::Load() {
    if (!_entryFactory) {
        Logger::LogError("HotFixManager.Load() => no entry object factory installed");
    } else {
        _hotfixMainEntry = _entryFactory();
    }
    // Comes after the entry is stored, because Awake forwards OnCreated through Entry(). It also
    // runs when no factory was installed.
    engine::GameObject* mono = engine::GameObject::Create("HotFixMono");
    mono->AddComponent<HotFixBehaviour>();
}

void HotFixManager::Load(LoadDllType, const std::vector<uint8_t>&, const std::vector<uint8_t>&, const std::string&) {}

// Destroys the entry but not the scene object, whose later callbacks then find no entry.
void HotFixManager::ResetForTests() {
    _hotfixMainEntry.reset();
    _entryFactory = nullptr;
}

void HotFixManager::HotFixBehaviour::Awake() {
    // Keeps the object through scene changes; otherwise forwarding would stop at the next one.
    engine::DontDestroyOnLoad(gameObject());
    if (auto* e = Entry()) e->OnCreated();
}
void HotFixManager::HotFixBehaviour::Start() {
    if (auto* e = Entry()) e->OnFirstFrame();
}
void HotFixManager::HotFixBehaviour::Update() {
    if (auto* e = Entry()) e->OnFrame();
}
void HotFixManager::HotFixBehaviour::FixedUpdate() {
    if (auto* e = Entry()) e->OnPhysicsStep();
}
void HotFixManager::HotFixBehaviour::LateUpdate() {
    if (auto* e = Entry()) e->OnLateFrame();
}
void HotFixManager::HotFixBehaviour::OnDestroy() {
    if (auto* e = Entry()) e->OnDestroyed();
}
void HotFixManager::HotFixBehaviour::OnApplicationPause(bool paused) {
    if (auto* e = Entry()) e->OnAppPause(paused);
}
void HotFixManager::HotFixBehaviour::OnApplicationFocus(bool focused) {
    if (auto* e = Entry()) e->OnAppFocus(focused);
}
void HotFixManager::HotFixBehaviour::OnApplicationQuit() {
    if (auto* e = Entry()) e->OnAppQuit();
}

}  // namespace BaseLib
