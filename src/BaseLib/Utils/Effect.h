// The handle of a named visual effect (hit sparks, explosions, skill areas, marks): a content object
// "Effect/<name>.prefab" made of particle systems, built through the resource manager's pools.
//
// CreateEffect returns the handle at once; the scene object arrives later from the asynchronous
// construction (or at once from the pool) and is then placed under its parent with the given
// position, rotation, scale and playback speed. Every operation copes with the object not being
// there yet: SetScale waits for it, Pause is remembered and applied on arrival, the others act only
// on a loaded object.
//
// Ownership: the creator owns the effect and disposes it; disposal gives the scene object back to
// the resource manager's pool (a handle dropped without Dispose gives it back too). An effect
// disposed (or dropped) while loading gives the arriving object straight back to the pool.
//
// Life time: while its owner steps it through Update, a loaded effect counts its 10 seconds of life
// down by the engine's frame time; at the end it calls OnEffectTimeOver when set (the owner decides
// what happens), else it disposes itself. A failed load takes the same way.
//
// Main thread only. The routines (Create, Ready, SetScale) resume on the main thread and never touch
// an effect that is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "BaseLib/Module/UpdateBase.h"
#include "engine/Routines/CancellationScope.h"
#include "engine/Core/GameObject.h"
#include "engine/Math/Math.h"
#include "engine/Core/Object.h"
#include "engine/Routines/Task.h"
#include "engine/Core/Transform.h"

namespace BaseLib {

class Effect : public UpdateBase {
public:
    using TimeOverCallback = std::function<void(Effect*)>;

    static constexpr float kLifeTime = 10;        // seconds of life of a loaded or refreshed effect
    static constexpr float kTimeOverLimit = 0.01f;  // life left at which it is over

    Effect();
    ~Effect() override;

    // The full form with scale (1, 1, 1), the identity rotation and speed 1.
    static std::shared_ptr<Effect> CreateEffect(const std::string& effectName, engine::Transform* parent,
                                                engine::Vector3 pos, bool isLocalPos);
    // nullptr for an empty name; otherwise a new effect whose loading runs on its own.
    static std::shared_ptr<Effect> CreateEffect(const std::string& effectName, engine::Transform* parent,
                                                engine::Vector3 pos, bool isLocalPos, engine::Vector3 scale,
                                                engine::Quaternion rotation, float timeScale);

    // The loading routine: builds "Effect/<name>.prefab" and places it. Nobody needs to await it.
    engine::Task<> Create(const std::string& name, engine::Transform* parent, engine::Vector3 pos, bool isLocalPos,
                          engine::Quaternion rotation, engine::Vector3 scale, float timeScale);

    // Completes with true once the object is there (checked once per frame, at the Update phase),
    // with false when the effect is disposed or destroyed first or its load ends without an object.
    engine::Task<bool> Ready();
    // The object is there.
    bool IsValid() const { return _effectObject.Alive(); }

    // The object's transform; nullptr while it is not loaded.
    engine::Transform* EffectTransform() const;
    // The first transform named `childName` on the object or below it (depth first, in child order,
    // the object itself first); nullptr when there is none or the object is not loaded.
    engine::Transform* FindChild(std::string_view childName) const;
    // The first T on the object or its active descendants; nullptr while the object is not loaded.
    template <class T>
    T* GetComponentInChildren() const {
        engine::GameObject* go = _effectObject.Get();
        return go ? go->GetComponentInChildren<T>() : nullptr;
    }

    // World position / local rotation of the object; nothing while it is not loaded.
    void SetPosition(engine::Vector3 pos);
    void SetRotation(engine::Quaternion rotation);
    // Sets the object's local scale as soon as the effect is enabled (at once when it is); the wait
    // ends without effect when the effect is disposed or its load fails.
    void SetScale(engine::Vector3 scale);
    // Life time back to 10 seconds.
    void Refresh();
    // Stops the particle systems (speed 0); before the object arrives, it arrives paused. Nothing on
    // a disposed effect.
    void Pause();
    // Back to the creation speed (which need not be 1); also cancels a pause waiting for the object.
    void Resume();
    // The playback speed of the particle system on `transform` (if any) and then of every
    // descendant, depth first in child order.
    static void SetTimeScale(engine::Transform* transform, float scale);

    // OnEffectTimeOver(this) when set, else Dispose().
    void OnEffectAutoDestroy();
    // The life-time countdown (by the engine's frame time, not by `deltaTime`).
    void OnUpdate(float deltaTime) override;
    // Gives the object back to the pool, forgets OnEffectTimeOver, marks the effect disposed and
    // ends a SetScale still waiting.
    void OnDispose() override;

    const std::string& EffectName() const { return *_effectName; }
    const std::string& Path() const { return *_path; }
    engine::GameObject* EffectObject() const { return _effectObject.Get(); }
    bool IsDisposed() const { return _isDisposed; }
    float LifeTime() const { return _lifeTime; }
    float TimeScale() const { return _timeScale; }
    // Pause was called last (not Resume).
    bool IsPaused() const { return m_isPaused; }

    // Called instead of disposal when the life time runs out or the load fails.
    TimeOverCallback OnEffectTimeOver;

private:
    enum class LoadState : uint8_t { None, Loading, Loaded, Failed };
    // Shared with the routines: tells them whether the effect still exists.
    struct Liveness {
        Effect* effect = nullptr;
    };

    engine::Task<> ScaleWhenEnabled(engine::Vector3 scale);
    // The routine of Create, on the name's kept entry (nullptr for an empty name): it copies no text.
    engine::Task<> Load(const std::pair<const std::string, std::string>* known, engine::Transform* parent,
                        engine::Vector3 pos, bool isLocalPos, engine::Quaternion rotation, engine::Vector3 scale,
                        float timeScale);
    // The load ended (or the effect was disposed), so no object is to come any more.
    bool NothingToCome() const;
    void FailLoad();

    engine::Ref<engine::GameObject> _effectObject;
    bool _isDisposed = false;
    // Both owned by the table of known names (built once per name, kept for the run): an effect
    // made every few steps copies no strings.
    const std::string* _effectName;
    const std::string* _path;
    float _timeScale = 1;
    float _lifeTime = 0;

    bool m_isPaused = false;
    LoadState m_loadState = LoadState::None;
    uint64_t m_loadId = 0;  // the newest Create; an older one's object goes back to the pool
    std::shared_ptr<Liveness> m_liveness;
    engine::CancellationScope m_scope;  // SetScale waits
};

}  // namespace BaseLib
