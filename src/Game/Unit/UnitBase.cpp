#include "Game/Unit/UnitBase.h"

#include <utility>

#include <fmt/format.h>

#include "BaseLib/Utils/Logger.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Manager/ModelResPool.h"
#include "engine/Rendering/TrailRenderer.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/Tweens.h"

namespace Game {

using engine::GameObject;
using engine::Vector3;

// Owners dispose their units; the destructor touches no engine object (it may run at exit).
UnitBase::~UnitBase() { --s_liveCount; }

void UnitBase::Initialize(std::shared_ptr<UnitDataBase> data) {
    UnitData = std::move(data);
    std::string name = UnitData ? fmt::format("{}_{}", UnitTypeName(UnitType), UnitData->UnitUid)
                                : std::string(UnitTypeName(UnitType));
    UnitTransform = GameObject::Create(std::move(name))->transform();
    m_modelResPath = &GetUnitModelPath(UnitData ? UnitData->ModelRes : NoPath());
    BattleManager::Instance().Scope().Run(SetUp(weak_from_this(), *m_modelResPath));
}

const std::string& UnitBase::NoPath() {
    static const std::string* const none = new std::string();
    return *none;
}

engine::Task<> UnitBase::SetUp(std::weak_ptr<UnitBase> self, const std::string& path) {
    GameObject* model = co_await ModelResPool::ConstructObject(path);
    std::shared_ptr<UnitBase> unit = self.lock();
    if (!unit || unit->m_disposed) {
        // Disposed while the model was on its way: it goes straight back.
        ModelResPool::CollectObject(path, model);
        co_return;
    }
    if (!model) {
        unit->m_loadFailed = true;
        BaseLib::Logger::LogError(fmt::format("UnitBase.Initialize() => 加载场景单位失败, _modelResPath:{} _type:{}, uid:{}",
                                              path, UnitTypeName(unit->UnitType),
                                              unit->UnitData ? unit->UnitData->UnitUid : 0));
        co_return;
    }
    unit->PlaceModel(model);
    unit->OnUnitModelLoaded();
    if (unit->m_disposed) co_return;  // the model hook may refuse the unit
    unit->OnInitialize();
    unit.reset();
    co_await engine::NextFrame();
    unit = self.lock();
    if (!unit || unit->m_disposed) co_return;
    if (GameObject* shown = unit->ModelObject.Get()) {
        shown->SetActive(true);
        // A pooled bullet model must not draw a trail from where it was last used.
        if (unit->UnitType == Game::UnitType::Bullet)
            for (auto* trail : shown->GetComponentsInChildren<engine::TrailRenderer>(true)) trail->Clear();
    }
}

void UnitBase::PlaceModel(GameObject* model) {
    ModelObject = model;
    engine::Transform* t = model->transform();
    t->SetParent(UnitTransform.Get(), false);
    t->SetLocalPosition(Vector3::Zero());
    t->SetLocalRotation(engine::Quaternion::Identity());
    model->SetActive(false);
}

engine::Task<bool> UnitBase::Ready() {
    std::weak_ptr<UnitBase> self = weak_from_this();
    for (;;) {
        {
            std::shared_ptr<UnitBase> unit = self.lock();
            if (!unit || unit->m_disposed || unit->m_loadFailed) co_return false;
            if (unit->Enabled()) co_return true;
        }
        co_await engine::NextFrame();
    }
}

engine::Quaternion UnitBase::Rotation() const {
    engine::Transform* t = UnitTransform.Get();
    return t ? t->LocalRotation() : engine::Quaternion::Identity();
}

void UnitBase::SetRotation(engine::Quaternion rotation) {
    if (engine::Transform* t = UnitTransform.Get()) t->SetLocalRotation(rotation);
}

const std::string& UnitBase::GetUnitModelPath(const std::string& /*modelName*/) { return NoPath(); }

void UnitBase::BindUnit(const std::shared_ptr<UnitBase>& unit) {
    if (unit) _bindUnits.push_back(unit);
}

void UnitBase::UnBindUnit(const UnitBase* unit) {
    for (auto it = _bindUnits.begin(); it != _bindUnits.end(); ++it) {
        if (it->lock().get() == unit) {
            _bindUnits.erase(it);
            return;
        }
    }
}

void UnitBase::OnInitialize() {
    UpdateBase::OnInitialize();
    engine::Transform* node = UnitTransform.Get();
    if (!node) return;
    node->SetParent(BattleManager::Instance().UnitRoot(), false);
    const UnitDataBase* data = UnitData.get();
    SetPos(data ? data->Pos : Vector3::Zero());
    node->SetLocalRotation(engine::Quaternion::Identity());
    node->SetLocalScale(Vector3::One() * (data ? data->Scale : 1.0f));
    OnAddToStage();
}

void UnitBase::Park() {
    if (!CanPark()) return;
    OnPark();
    UpdateBase::OnDispose();
    SetEnabled(false);
    m_disposed = true;
    m_scope.Cancel();
    if (engine::Transform* node = UnitTransform.Get()) {
        engine::Tweens::Kill(node);
        node->gameObject()->SetActive(false);
    }
    if (!_bindUnits.empty()) {
        std::vector<std::weak_ptr<UnitBase>> bound;
        bound.swap(_bindUnits);
        for (auto& weak : bound)
            if (std::shared_ptr<UnitBase> u = weak.lock()) u->Dispose();
    }
    UnitData.reset();
}

void UnitBase::Revive(std::shared_ptr<UnitDataBase> data) {
    UnitData = std::move(data);
    m_disposed = false;
    m_revived = true;
    m_scope.Renew();
    // Shown by the unit when it first steps, as a new unit's model is shown a frame after set-up.
    // Hidden before its parked node comes back, so that the model's components are not enabled
    // and disabled again within this call (the node ends active, the model hidden, either way).
    if (engine::GameObject* model = ModelObject.Get()) model->SetActive(false);
    if (engine::Transform* node = UnitTransform.Get()) node->gameObject()->SetActive(true);
    OnUnitModelLoaded();
    if (m_disposed) return;
    OnInitialize();
}

void UnitBase::OnDispose() {
    UpdateBase::OnDispose();
    m_disposed = true;
    m_scope.Cancel();
    if (GameObject* model = ModelObject.Get()) ModelResPool::CollectObject(*m_modelResPath, model);
    if (engine::Transform* node = UnitTransform.Get()) engine::Destroy(node->gameObject());
    // Each bound unit once, whether or not it unbinds itself.
    std::vector<std::weak_ptr<UnitBase>> bound;
    bound.swap(_bindUnits);
    for (auto& weak : bound)
        if (std::shared_ptr<UnitBase> u = weak.lock()) u->Dispose();
    _bindUnits.clear();
    ModelObject.Reset();
    UnitTransform.Reset();
    UnitData.reset();
}

}  // namespace Game
