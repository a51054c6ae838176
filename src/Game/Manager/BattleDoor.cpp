/*
 * Loads a door model asynchronously, slides it back and forth, and tests positions against its
 * collider. The door and its loading routine share a State: the door owns it, the routine holds it
 * weakly, so a door may go away while its model loads. Update and HasEntryDoor do nothing useful
 * until Init has filled in the references.
 */
#include "Game/Manager/BattleDoor.h"

#include "Game/Common/GameResPathUtils.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Manager/ModelResPool.h"
#include "engine/Physics/Collider.h"

namespace Game {

using engine::Vector3;

std::unique_ptr<BattleDoor> BattleDoor::Create(const std::string& name, float posX) {
    return std::make_unique<BattleDoor>(name, posX);
}

BattleDoor::BattleDoor(const std::string& name, float posX) : m_state(std::make_shared<State>()) {
    m_state->path = GameResPathUtils::GetModelPath(name);
    m_state->posX = posX;
    BattleManager& battle = BattleManager::Instance();
    // Against the door already there: decided before this one is stored.
    m_state->isUpDir = battle.GetUpDir();
    battle.Scope().Run(Init(m_state));
}

// Releasing the state makes the lock in a pending Init fail, which sends the arriving model back
// to the pool.
BattleDoor::~BattleDoor() = default;

engine::Task<> BattleDoor::Init(std::weak_ptr<State> weak) {
    std::string path;
    // The path is copied because the state may be gone after the wait, and returning the model
    // still needs it. The temporary lock ends here, so the wait does not keep the state alive.
    if (std::shared_ptr<State> state = weak.lock()) path = state->path;
    engine::GameObject* model = co_await ModelResPool::ConstructObject(path);
    if (!model) co_return;
    std::shared_ptr<State> state = weak.lock();
    // The door was cleared or replaced while its model was on its way.
    if (!state || state->cleared) {
        ModelResPool::CollectObject(path, model);
        co_return;
    }
    BattleManager& battle = BattleManager::Instance();
    engine::Transform* t = model->transform();
    t->SetParent(battle.UnitRoot(), false);
    t->SetLocalRotation(engine::Quaternion::Identity());
    t->SetLocalScale(Vector3::One());
    state->posY = battle.Random().Range(kStartMin, kStartMax);
    t->SetLocalPosition(Vector3(state->posX, 0, state->posY));
    model->SetActive(true);
    state->door = model;
    state->collider = model->GetComponentInChildren<engine::Collider>(true);
}

// Part of the battle step: no allocation.
void BattleDoor::Update(float deltaTime) {
    if (!m_state) return;
    engine::GameObject* door = m_state->door.Get();
    if (!door) return;
    State& s = *m_state;
    // A step of 0.05 s moves the door by 0.1; the turning tests follow the move, so a new
    // direction takes effect on the next step.
    s.posY += (s.isUpDir ? kSpeed : -kSpeed) * deltaTime;
    if (s.isUpDir && s.posY > BattleManager::Instance().GetAttackDoorHeight()) s.isUpDir = false;
    if (s.posY < 0) s.isUpDir = true;
    door->transform()->SetLocalPosition(Vector3(s.posX, 0, s.posY));
}

// Every bullet asks every step: one closest-point test on the door's collider.
bool BattleDoor::HasEntryDoor(Vector3 pos) const {
    const engine::Collider* collider = m_state ? m_state->collider.Get() : nullptr;
    if (!collider) return false;
    // ClosestPoint returns the position itself when it is inside, so the distance is 0; the
    // tolerance amounts to 0.00001 units.
    return (collider->ClosestPoint(pos) - pos).SqrMagnitude() < 1e-10f;
}

bool BattleDoor::IsUpDir() const { return m_state ? m_state->isUpDir : true; }

void BattleDoor::Clear() {
    if (!m_state) return;
    m_state->isUpDir = true;
    // The state outlives this call, so a pending Init can still lock it; this flag is what tells
    // it to give the model back.
    m_state->cleared = true;
    if (engine::GameObject* door = m_state->door.Get()) engine::Destroy(door);
    m_state->door.Reset();
    m_state->collider.Reset();
}

float BattleDoor::PosX() const { return m_state ? m_state->posX : 0.0f; }
float BattleDoor::PosY() const { return m_state ? m_state->posY : 0.0f; }
engine::GameObject* BattleDoor::Model() const { return m_state ? m_state->door.Get() : nullptr; }

}  // namespace Game
