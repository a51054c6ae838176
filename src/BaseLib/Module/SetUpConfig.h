// The start-up object: the one component of the first scene's "SetUp" object. It holds the
// start-up settings (set on the object before it is added, like editor values), brings the system
// up in a fixed order when it is created (Init), fills the module sequence with the content module
// and the hand-over module, and ticks the timer heap every frame.
//
// Init, in order: the content folders (AssetBundleConst) from engine::Paths and the application's
// product name and version from engine::Device; the content manager's seams to the content update;
// then the analytics and advertising wrappers, the logger switch (openDebug), the on-screen log
// tool (showFPS), hotFixType = Direct and useAssetBundle = true, the classic ("en-US") number
// format, multi-touch input off (one finger is followed), the frame rate of 60, kept across scene
// loads, the two modules, the loading view shown with an empty text and no bar, and the module
// sequence started when no module is current. The engine never pauses a run in the background,
// so the run-in-background step has nothing to set.
//
// A second start-up object logs "SetUpConfig is a singleton, can not bind to GameObject more than
// one." and stays inert (no Init, no timer ticks). Main thread only.
#pragma once

#include <string>

#include "BaseLib/HotfixInit/HotFixManager.h"
#include "engine/Core/ComponentT.h"
#include "engine/Core/Object.h"

namespace BaseLib {

class SetUpConfig : public engine::ComponentT<SetUpConfig> {
public:
    static constexpr const char* kSingletonError =
        "SetUpConfig is a singleton, can not bind to GameObject more than one.";
    static constexpr int kTargetFrameRate = 60;

    // ---- settings (set before the component is added) ---------------------------------------
    bool openDebug = true;
    bool showFPS = false;
    LoadDllType hotFixType = LoadDllType::Mono;
    bool useAssetBundle = false;
    bool useRemoteAssetBundle = false;
    std::string gameAssetRemoteUrl;
    std::string appStoreUpdateUrl;
    std::string production = "production";
    std::string version;

    // The start-up object; nullptr when there is none (or it was destroyed).
    static SetUpConfig* Instance() { return s_instance.Get(); }

    // The start-up order above; runs once, from the creation of the start-up object.
    void Init();
    void StartCheckUpdate();
    void EndCheckUpdate();
    bool IsCheckingUpdate() const { return _checkUpdate; }
    // Seconds spent in the content-update check (frame time while it runs).
    float CheckUpdateTime() const { return m_checkUpdateTime; }
    void SetCheckUpdateTime(float seconds) { m_checkUpdateTime = seconds; }
    // The last frame's delta time in seconds.
    float DeltaTime() const { return _deltaTime; }

    // Forgets the start-up object (tests; the object itself is left to the engine's reset).
    static void ResetForTests() { s_instance.Reset(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<SetUpConfig> s_instance;

    float _deltaTime = 0;
    float m_checkUpdateTime = 0;
    bool _checkUpdate = false;
    bool m_initDone = false;
};

}  // namespace BaseLib
