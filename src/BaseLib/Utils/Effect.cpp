/*
 * Shows named visual effects whose scene objects are built asynchronously and handed back to the
 * resource manager after use. CreateEffect makes the handle and starts Load through Create; Load
 * waits for the object, checks that it is still wanted, then places it and starts the life
 * countdown. The handle can be disposed, dropped or reused during that wait, so Load and Ready
 * hold the shared liveness record and read it before they touch a member again. Expired life and a
 * failed load both end in OnEffectAutoDestroy.
 */
#include "BaseLib/Utils/Effect.h"

#include <utility>

#include "BaseLib/ResLoader/ResPathUtils.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "engine/Support/StringHash.h"
#include "engine/Animation/ParticleSystem.h"
#include "engine/Routines/Routines.h"
#include "engine/Support/SmallObjectPool.h"
#include "engine/Core/Time.h"

namespace BaseLib {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

Transform* FindByName(Transform* node, std::string_view name) {
    if (node->gameObject()->Name() == name) return node;
    for (int i = 0; i < node->ChildCount(); ++i)
        if (Transform* hit = FindByName(node->GetChild(i), name)) return hit;
    return nullptr;
}

// Effect names and their prefab paths, each built once.
const engine::KeptStrings::Entry& Known(const std::string& name) {
    // Load keeps pointers into the returned entry, so the table is static and outlives the call
    // that first asked for the name.
    static engine::KeptStrings known;
    return known.Get(name, [](std::string_view n) { return ResPathUtils::GetEffectPrefab(n); });
}

// Gives a new effect a valid string to point at, so EffectName() and Path() can be dereferenced
// before a load has begun.
const std::string& NoName() {
    static const std::string none;
    return none;
}

}  // namespace

Effect::Effect() : _effectName(&NoName()), _path(&NoName()), m_liveness(std::allocate_shared<Liveness>(engine::SmallPoolAllocator<Liveness>())) {
    m_liveness->effect = this;
}

Effect::~Effect() {
    // Cleared first: a routine that resumes after this point holds its own reference to the
    // record, sees null and leaves the members alone.
    m_liveness->effect = nullptr;
    // A handle dropped without Dispose still gives its object back.
    if (GameObject* go = _effectObject.Get()) ResourceManager::CollectObj(go, false);
}

std::shared_ptr<Effect> Effect::CreateEffect(const std::string& effectName, Transform* parent, Vector3 pos,
                                             bool isLocalPos) {
    return CreateEffect(effectName, parent, pos, isLocalPos, Vector3::One(), Quaternion::Identity(), 1);
}

std::shared_ptr<Effect> Effect::CreateEffect(const std::string& effectName, Transform* parent, Vector3 pos,
                                             bool isLocalPos, Vector3 scale, Quaternion rotation, float timeScale) {
    if (effectName.empty()) return nullptr;
    // Effects come and go with every hit and death: their memory is pooled.
    auto effect = std::allocate_shared<Effect>(engine::SmallPoolAllocator<Effect>());
    // Create takes rotation before scale, the reverse of this function. A load that fails before
    // Fire returns finds no OnEffectTimeOver set, so the caller then receives an effect that has
    // already disposed itself.
    engine::Fire(effect->Create(effectName, parent, pos, isLocalPos, rotation, scale, timeScale));
    return effect;
}

// Not a coroutine itself: the name is looked up during the call, so the caller's string is not
// needed once Load is suspended.
engine::Task<> Effect::Create(const std::string& name, Transform* parent, Vector3 pos, bool isLocalPos,
                              Quaternion rotation, Vector3 scale, float timeScale) {
    return Load(name.empty() ? nullptr : &Known(name), parent, pos, isLocalPos, rotation, scale, timeScale);
}

engine::Task<> Effect::Load(const engine::KeptStrings::Entry* known, Transform* parent, Vector3 pos, bool isLocalPos,
                            Quaternion rotation, Vector3 scale, float timeScale) {
    if (!known) {
        FailLoad();
        co_return;
    }
    _isDisposed = false;
    _effectName = &known->first;
    _path = &known->second;
    // Each load takes a new number and compares it after the wait. If load 1 is still running when
    // load 2 starts, m_loadId is 2 and the object of load 1 goes back.
    const uint64_t loadId = ++m_loadId;
    m_loadState = LoadState::Loading;
    const std::shared_ptr<Liveness> liveness = m_liveness;
    // The raw pointer cannot tell whether the parent still exists after the wait; this reference
    // can.
    const engine::Ref<Transform> parentRef(parent);

    GameObject* go = co_await ResourceManager::ConstructObjAsync(*_path);

    // From here on the effect may be gone: only the liveness record is safe to read.
    if (!liveness->effect || loadId != m_loadId) {
        // Dropped meanwhile, or a newer Create took over.
        ResourceManager::CollectObj(go, false);
        co_return;
    }
    if (_isDisposed) {
        ResourceManager::CollectObj(go, false);
        OnEffectTimeOver = nullptr;
        co_return;
    }
    if (!go) {
        FailLoad();
        co_return;
    }
    // A parent that was null from the start passes this test, and the object is then placed
    // without one.
    if (parent && !parentRef) {
        // The parent went away while loading: nowhere to show the effect.
        ResourceManager::CollectObj(go, false);
        FailLoad();
        co_return;
    }
    // Create may be called again on an effect that already shows an object; the old one goes back
    // unless the same object was delivered.
    if (GameObject* old = _effectObject.Get(); old && old != go) ResourceManager::CollectObj(old, false);

    _effectObject = go;
    Transform* t = go->transform();
    if (isLocalPos) {
        t->SetLocalPosition(pos);
    } else {
        t->SetPosition(pos);
    }
    // Only the particle systems get 0 while paused; _timeScale keeps the requested speed. An
    // effect created with speed 2 and paused while loading arrives at 0, and Resume sets it to 2.
    SetTimeScale(t, m_isPaused ? 0.0f : timeScale);
    _timeScale = timeScale;
    go->SetActive(true);
    t->SetParent(parentRef.Get(), false);
    t->SetLocalScale(scale);
    t->SetLocalRotation(rotation);
    _lifeTime = kLifeTime;
    m_loadState = LoadState::Loaded;
    // Comes last, when object, life time and load state are all in place.
    OnInitialize();
}

void Effect::FailLoad() {
    // Set before the call below, because the owner's callback may drop the effect and no member
    // may be touched afterwards.
    m_loadState = LoadState::Failed;
    OnEffectAutoDestroy();
}

bool Effect::NothingToCome() const {
    // Loaded counts as well, so Ready asks IsValid() first: a loaded effect without a live object
    // has lost it and will not get another from that load.
    return _isDisposed || m_loadState == LoadState::Failed || m_loadState == LoadState::Loaded;
}

engine::Task<bool> Effect::Ready() {
    const std::shared_ptr<Liveness> liveness = m_liveness;
    for (;;) {
        if (!liveness->effect) co_return false;
        if (IsValid()) co_return true;
        // An effect that was never given to Create stays in None, so the wait goes on until it is
        // disposed or destroyed.
        if (NothingToCome()) co_return false;
        co_await engine::NextFrame();
    }
}

Transform* Effect::EffectTransform() const {
    GameObject* go = _effectObject.Get();
    return go ? go->transform() : nullptr;
}

Transform* Effect::FindChild(std::string_view childName) const {
    Transform* t = EffectTransform();
    return t ? FindByName(t, childName) : nullptr;
}

void Effect::SetPosition(Vector3 pos) {
    if (Transform* t = EffectTransform()) t->SetPosition(pos);
}

void Effect::SetRotation(Quaternion rotation) {
    if (Transform* t = EffectTransform()) t->SetLocalRotation(rotation);
}

void Effect::SetScale(Vector3 scale) { m_scope.Run(ScaleWhenEnabled(scale)); }

// Runs in the effect's scope: disposal and destruction end it.
engine::Task<> Effect::ScaleWhenEnabled(Vector3 scale) {
    for (;;) {
        if (Enabled()) {
            if (Transform* t = EffectTransform()) t->SetLocalScale(scale);
            co_return;
        }
        if (NothingToCome()) co_return;
        co_await engine::NextFrame();
    }
}

void Effect::Refresh() { _lifeTime = kLifeTime; }

void Effect::Pause() {
    if (_isDisposed) return;
    m_isPaused = true;
    if (Transform* t = EffectTransform()) SetTimeScale(t, 0);
}

void Effect::Resume() {
    if (_isDisposed) return;
    m_isPaused = false;
    // _timeScale still holds the creation speed because Pause does not change it. Before the
    // object arrives only the flag matters, and Load reads it on arrival.
    if (Transform* t = EffectTransform()) SetTimeScale(t, _timeScale);
}

void Effect::SetTimeScale(Transform* transform, float scale) {
    engine::ParticleSystem::SetSimulationSpeedRecursive(transform, scale);
}

void Effect::OnEffectAutoDestroy() {
    if (OnEffectTimeOver) {
        // A copy: the owner may clear the slot or drop the effect from inside the call.
        TimeOverCallback callback = OnEffectTimeOver;
        callback(this);
        return;
    }
    Dispose();
}

void Effect::OnUpdate(float /*deltaTime*/) {
    // Tested before the subtraction: with frames of 0.5 seconds, 20 updates bring 10 down to 0 and
    // the 21st ends the effect. A callback that neither refreshes nor disposes the effect is
    // called again on the next update.
    if (_lifeTime <= kTimeOverLimit) {
        OnEffectAutoDestroy();
        return;
    }
    _lifeTime -= engine::Time::DeltaTime();
}

void Effect::OnDispose() {
    UpdateBase::OnDispose();
    if (GameObject* go = _effectObject.Get()) ResourceManager::CollectObj(go, false);
    // Emptied after the hand-back, so the destructor does not return the same object a second
    // time.
    _effectObject.Reset();
    OnEffectTimeOver = nullptr;
    // A Load still waiting sees this flag and gives its object back; only a new Create clears it.
    _isDisposed = true;
    m_scope.Renew();
}

}  // namespace BaseLib
