// Base of every object on the battlefield (hero, monster, wall, bullet): a unit stepped by the
// battle manager through the update contract, paired with its record (UnitDataBase). Units are made
// only through UnitFactory::CreateUnit and owned by std::shared_ptr (the battle manager's lists);
// whoever keeps a unit across steps keeps a std::weak_ptr, which answers "gone".
//
// Set-up (Initialize) is asynchronous: the unit makes its node, asks the model pool for its model
// and, once the model is there, places it, calls OnUnitModelLoaded and OnInitialize (Enabled turns
// true) and shows the model one frame later. When the pool answers at once, all of that but the
// showing happens inside CreateUnit. The set-up routine runs in the battle's routine scope, so it
// ends with the battle (not with the unit: a cancelled load would also fail the other units waiting
// for the same model). Ready() completes with true once the unit is enabled and with false when
// its model failed to load or the unit was disposed first.
//
// A unit disposed while its model loads gives the arriving model straight back to the pool; a
// failed load is logged ("UnitBase.Initialize() => 加载场景单位失败, ...") and leaves the unit
// disabled for good. Dispose gives the model back, destroys the node and disposes the bound units.
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BaseLib/Module/UpdateBase.h"
#include "Game/Data/UnitDataBase.h"
#include "engine/Core/GameObject.h"
#include "engine/Math/Math.h"
#include "engine/Core/Object.h"
#include "engine/Routines/CancellationScope.h"
#include "engine/Routines/Task.h"

namespace Game {

class UnitBase : public BaseLib::UpdateBase, public std::enable_shared_from_this<UnitBase> {
public:
    explicit UnitBase(Game::UnitType type) : UnitType(type) { ++s_liveCount; }
    ~UnitBase() override;

    // Unit objects that exist (for leak checks: 0 once a battle is disposed and released).
    static size_t LiveCount() { return s_liveCount; }

    const Game::UnitType UnitType;
    engine::Ref<engine::GameObject> ModelObject;   // the model instance from the model pool
    engine::Ref<engine::Transform> UnitTransform;  // the unit's own node; the model hangs below it
    std::shared_ptr<UnitDataBase> UnitData;        // the record (none after dispose)
    // Where the model came from, to give it back: a path kept for the whole run (see
    // GetUnitModelPath); empty before Initialize.
    const std::string& ModelResPath() const { return *m_modelResPath; }

    // Starts the set-up with the record (see above); returns at once.
    void Initialize(std::shared_ptr<UnitDataBase> data);
    // True once enabled (checked at once, then once per frame); false after a failed load or a
    // dispose.
    engine::Task<bool> Ready();
    bool LoadFailed() const { return m_loadFailed; }
    bool IsDisposed() const { return m_disposed; }
    // The unit's own routines (flashes, delayed moves, ...): they end when the unit is disposed,
    // and so with the battle.
    engine::CancellationScope& Scope() { return m_scope; }

    // The record as a T; nullptr without a record or when it is not a T.
    template <class T>
    T* GetUnitData() const {
        return dynamic_cast<T*>(UnitData.get());
    }

    virtual void OnAddToStage() {}
    // The node's local position; zero without a node. Every unit asks and sets its position many
    // times a step: inline, without a dispatch (no kind has its own).
    engine::Vector3 Pos() const {
        const engine::Transform* t = UnitTransform.Get();
        return t ? t->LocalPosition() : engine::Vector3::Zero();
    }
    // Sets the node's local position and sorts; nothing without a node.
    void SetPos(engine::Vector3 pos) {
        engine::Transform* t = UnitTransform.Get();
        if (!t) return;
        t->SetLocalPosition(pos);
        SortUnitOrderLayer();
    }
    virtual void SortUnitOrderLayer() {}
    virtual engine::Quaternion Rotation() const;
    virtual void SetRotation(engine::Quaternion rotation);
    virtual void OnUnitModelLoaded() = 0;
    // The resource path of the model; the base has none (empty). The string must stay valid for
    // the whole run (a path kept per model name): the unit loads and gives back its model by it
    // without copying it, as units arrive in waves.
    virtual const std::string& GetUnitModelPath(const std::string& modelName);

    // ---- reuse (bullets): a unit parked with its node and model kept, and set up again with a new
    // record. Parking ends its routines, disposes its bound units, hides its node and drops its
    // record; it answers IsDisposed() until it is revived. Revive runs OnUnitModelLoaded and
    // OnInitialize at once with the kept model (which the unit shows again itself).
    bool CanPark() const { return ModelObject.Alive() && UnitTransform.Alive() && !m_disposed && !m_loadFailed; }
    void Park();
    void Revive(std::shared_ptr<UnitDataBase> data);
    // Set up by Revive (its model kept from before) rather than by Initialize.
    bool IsRevived() const { return m_revived; }
    // What a parked unit releases besides what the base does; the kind's own state.
    virtual void OnPark() {}

    // Units bound to this one are disposed with it.
    void BindUnit(const std::shared_ptr<UnitBase>& unit);
    void UnBindUnit(const UnitBase* unit);
    size_t BoundUnitCount() const { return _bindUnits.size(); }

    // Enables the unit and puts its node under the battle's unit root at the record's position,
    // identity rotation, the record's scale; then OnAddToStage.
    void OnInitialize() override;
    // Model back to the pool, node destroyed, bound units disposed, references dropped.
    void OnDispose() override;

private:
    // `path` is the unit's kept model path (valid for the whole run).
    static engine::Task<> SetUp(std::weak_ptr<UnitBase> self, const std::string& path);
    void PlaceModel(engine::GameObject* model);
    // The empty path, never destroyed (units may be disposed by code run at exit).
    static const std::string& NoPath();

    static inline size_t s_liveCount = 0;

    const std::string* m_modelResPath = &NoPath();

    std::vector<std::weak_ptr<UnitBase>> _bindUnits;
    engine::CancellationScope m_scope;
    bool m_loadFailed = false;
    bool m_disposed = false;
    bool m_revived = false;
};

}  // namespace Game
