#include "Game/Manager/BattleManager.h"

#include "BaseLib/Utils/MapDriver.h"
#include "Game/Behaviour/Action/MonsterDeathAnimation.h"
#include "Game/Bullet/BulletBase.h"
#include "Game/Data/DamageReport.h"
#include "Game/Data/HeroData.h"
#include "Game/Data/MonsterData.h"
#include "Game/Manager/BehaviourResPool.h"
#include "Game/Manager/ModelResPool.h"
#include "Game/Unit/HpBar.h"
#include "Game/Manager/SkeletonResPool.h"
#include "Game/Manager/SkillAttributesManager.h"
#include "Game/Skill/SkillData.h"
#include "Game/Unit/Hero.h"
#include "Game/Unit/Monster.h"
#include "Game/Unit/Wall.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Platform/Device.h"
#include "engine/Rendering/Camera.h"
#include "engine/Routines/Routines.h"

namespace Game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

Transform* NewNode(const char* name, Transform* parent) { return GameObject::Create(name, parent)->transform(); }

}  // namespace

BattleManager::BattleManager() : m_behaviourManager(std::make_unique<engine::bt::BehaviourManager>()) {
    _allBulletsData.reserve(512);
    m_bulletDataUids.reserve(512);
    _allBullets.reserve(512);
    m_bulletUids.reserve(512);
    m_parkedBullets.reserve(512);
    m_freeBullets.reserve(kMaxFreeBullets);
    m_releaseLater.reserve(64);
    m_scratchMonsters.reserve(128);
    m_scratchGroups.reserve(128);
}

BattleManager::~BattleManager() = default;

IBattleHost& BattleManager::DefaultHost() {
    static IBattleHost host;
    return host;
}

void BattleManager::ReleaseLater(std::shared_ptr<void> object) {
    if (object) m_releaseLater.push_back(std::move(object));
}

void BattleManager::ReleasePending() {
    // Freeing may hand over further objects (a unit's actions): repeat until nothing is left.
    while (!m_releaseLater.empty()) {
        std::vector<std::shared_ptr<void>> batch;
        batch.swap(m_releaseLater);
        batch.clear();
        if (m_releaseLater.empty()) m_releaseLater.swap(batch);  // keeps the capacity
    }
}

bool BattleManager::InBattleCode() const { return m_updating > 0 || engine::Application::InFrame(); }

// ---- life cycle

void BattleManager::Init() {
    ReleasePending();
    m_scope.Renew();
    InitRoot();
    _battleTime = 0;
    m_stepTime = 0;
    IsPause = false;
    // A rapid fire that ran when the last battle ended does not carry over.
    HeroRapidFire = 1;
    m_pendingSummons = 0;
    m_random.Seed(Host().BattleSeed());
    SkillAttributesManager::Instance().Init();
    MonsterKillNum = 0;
}

void BattleManager::InitRoot() {
    // The nodes are built once; a scene change that took them away builds them again.
    if (!_root) {
        _root = NewNode("GameRoot", nullptr);
        m_unitRoot = NewNode("Unit", _root.Get());
        m_poolRoot = NewNode("Pool", _root.Get());
        _mapRoot = NewNode("Map", _root.Get());
        _mapRoot->SetLocalPosition(Vector3(0, 0, 1));
        _behaviorManager = NewNode("BehaviorManager", _root.Get());
    }
    ModelResPool::SetBattleResPoolRoot(m_poolRoot.Get());
    _root->gameObject()->SetActive(true);
    m_mainCamera = engine::Camera::Main();
    if (engine::Camera* camera = m_mainCamera.Get()) {
        const float w = static_cast<float>(engine::Device::ScreenWidth());
        const float h = static_cast<float>(engine::Device::ScreenHeight());
        const float size = w * 16 >= h * 9 ? 13.0f : (h / w - 1.7777778f) * 10 + CameraSize;
        camera->SetOrthographicSize(size);
        // Placed at once rather than by a tween of length 0, so that nothing of the set-up is
        // left running after it.
        Vector3 p = camera->transform()->LocalPosition();
        p.z = RoadOffset;
        camera->transform()->SetLocalPosition(p);
    }
    m_uiCamera = nullptr;
    if (GameObject* ui = GameObject::Find("UICamera")) m_uiCamera = ui->GetComponent<engine::Camera>();
}

void BattleManager::SetMapNode(Transform* mapTrans, int32_t type) {
    Transform* mapRoot = _mapRoot.Get();
    if (!mapRoot) return;
    for (int i = mapRoot->ChildCount(); i-- > 0;) engine::Destroy(mapRoot->GetChild(i)->gameObject());
    _mapDriver = nullptr;
    if (!mapTrans) return;
    mapTrans->SetParent(mapRoot, false);
    mapTrans->SetLocalScale(Vector3::One());
    mapTrans->SetLocalPosition(Vector3::Zero());
    mapTrans->SetLocalEulerAngles(Vector3(90, 0, 0));
    _mapDriver = mapTrans->gameObject()->GetComponentInChildren<BaseLib::MapDriver>(true);
    if (BaseLib::MapDriver* driver = _mapDriver.Get()) driver->Init(type);
}

void BattleManager::ResetMapEscape() {
    if (BaseLib::MapDriver* driver = _mapDriver.Get()) driver->ResetEscape();
}

void BattleManager::Dispose() {
    _enableBehaviour = false;
    // Every routine of the battle ends first, so none resumes into what is cleared below.
    m_scope.Cancel();
    m_scope.Renew();
    MonsterDeathAnimation::ReleaseParked();
    if (Transform* root = _root.Get()) root->gameObject()->SetActive(false);
    ClearMonster();
    ClearHero();
    ClearBullet();
    ClearEffect();
    ClearWall();
    ClearDoors();
    m_behaviourManager->DestroyAll();
    _monsterNumChangeAction.Clear();
    _damageNotifyAction.Clear();
    _playSoundAction.Clear();
    _allMonsterDeadAction.Clear();
    _monsterDeadAction.Clear();
    _monsterWaveEndAction.Clear();
    _heroDeathAction.Clear();
    _summonMonsterAction.Clear();
    // The cached hit-point bars give their objects to the model pool before it is emptied.
    HpBar::Clear();
    ModelResPool::ReleaseBattleRes();
    BehaviourResPool::Release();
    SkeletonResPool::Release();
    SkillAttributesManager::Instance().Dispose();
    HeroRapidFire = 1;
    m_pendingSummons = 0;
    DamageReport::RecycleLoose();
    // From inside a step or a routine, callers up the stack may still hold what was cleared: it is
    // freed at the next step or Init instead.
    if (!InBattleCode()) ReleasePending();
}

// ---- stepping and time

// The hot path: index walks over the live lists, no allocation. The step runs fifty times a second
// (far more under rapid fire, fast-forward and the benchmarks) with hundreds of bullets: one heap
// allocation per step or per bullet is allocator traffic and heap growth on a phone and uneven step
// times. Buffers keep their room, records and bullets are pooled, casts use pooled memory.
void BattleManager::Update(float deltaTime) {
    // Nothing of the battle is on the stack at the start of a step (the host calls it from its
    // physics step, and routines keep no raw pointers across their waits): the last step's
    // leftovers can go. Not in a nested call.
    // Only the outermost step is timed; off, every lap is one branch.
    const bool timed = m_updating == 0 && m_phaseTimer.Enabled();
    if (timed) m_phaseTimer.Start();
    if (m_updating == 0) {
        ReleasePending();
        // Bullets parked in the last step may serve again.
        for (auto& bullet : m_parkedBullets)
            if (m_freeBullets.size() < kMaxFreeBullets)
                m_freeBullets.push_back(std::move(bullet));
            else
                DisposeUnit(bullet);
        m_parkedBullets.clear();
    }
    DamageReport::RecycleLoose();
    ++m_updating;
    _battleTime += deltaTime;
    m_stepTime = deltaTime;
    if (timed) m_phaseTimer.Lap(StepPhaseTimer::Release);

    if (m_queueHead < _monsterDataQueue.size()) {
        std::shared_ptr<MonsterData> data = std::move(_monsterDataQueue[m_queueHead++]);
        if (m_queueHead == _monsterDataQueue.size()) {
            _monsterDataQueue.clear();
            m_queueHead = 0;
        }
        if (data) m_scope.Run(CreateMonster(std::move(data)));
    }
    if (timed) m_phaseTimer.Lap(StepPhaseTimer::MonsterCreation);

    for (size_t i = _allMonsters.size(); i-- > 0;) {
        if (i >= _allMonsters.size()) continue;
        _allMonsters[i]->Update(deltaTime);
    }
    if (timed) m_phaseTimer.Lap(StepPhaseTimer::Monsters);
    for (size_t i = _allHeroes.size(); i-- > 0;) {
        if (i >= _allHeroes.size()) continue;
        Hero* hero = _allHeroes[i].get();
        float dt = HeroRapidFire * deltaTime;
        const FighterDataBase* data = hero->FighterData();
        // The heroes of skills 1010 and 1006 keep the plain step; a hero without skills too.
        if (!data || data->SkillDataList.empty()) {
            dt = deltaTime;
        } else {
            const int32_t first = data->SkillDataList[0]->Id();
            if (first == 1010 || first == 1006) dt = deltaTime;
        }
        hero->Update(dt);
    }
    if (timed) m_phaseTimer.Lap(StepPhaseTimer::Heroes);
    // No monster moves while the bullets fly: their hit samples ask the lane index.
    const bool indexOpen = m_hitIndex.IsOpen();
    m_hitIndex.Open();
    // Removals during the walk leave empty slots above its index (see EraseBulletAt); a nested
    // walk starts from a closed-up list and erases as usual.
    const size_t outerWalk = m_bulletWalk;
    if (++m_bulletWalkDepth > 1) CompactBullets();
    for (size_t i = _allBullets.size(); i-- > 0;) {
        if (i >= _allBullets.size()) continue;
        m_bulletWalk = i;
        // The bullets lie scattered in memory: the fields of the one after next, then the node of
        // the next one are asked for while this one flies (hints only, whatever the slots hold).
        if (i > 1)
            if (const BulletBase* ahead = _allBullets[i - 2].get()) ahead->PrefetchStep();
        if (i > 0)
            if (const BulletBase* next = _allBullets[i - 1].get()) next->PrefetchNode();
        if (BulletBase* bullet = _allBullets[i].get()) bullet->Update(deltaTime);
    }
    m_bulletWalk = outerWalk;
    if (--m_bulletWalkDepth == 0) CompactBullets();
    if (!indexOpen) m_hitIndex.Close();
    if (timed) m_phaseTimer.Lap(StepPhaseTimer::Bullets);
    StepEffects(deltaTime);
    if (timed) m_phaseTimer.Lap(StepPhaseTimer::Effects);
    if (_enableBehaviour) m_behaviourManager->Tick();
    if (timed) m_phaseTimer.Lap(StepPhaseTimer::Behaviour);
    UpdateDoors(deltaTime);
    if (BaseLib::MapDriver* driver = _mapDriver.Get()) driver->UpdateMove(deltaTime);
    if (timed) m_phaseTimer.Lap(StepPhaseTimer::DoorsAndMap);
    --m_updating;
}

engine::Task<> BattleManager::Delay(float time) {
    const float end = _battleTime + time;
    while (end > _battleTime) co_await engine::NextFrame();
}

// ---- pause

void BattleManager::Pasue() {
    IsPause = true;
    PauseFightUnitAction();
    _pauseAction.Invoke();
}

void BattleManager::Resume() {
    IsPause = false;
    ResumeFightUnitAction();
}

void BattleManager::PauseFightUnitAction() {
    for (size_t i = _allMonsters.size(); i-- > 0;)
        if (i < _allMonsters.size()) _allMonsters[i]->PauseAction();
    for (size_t i = _allHeroes.size(); i-- > 0;)
        if (i < _allHeroes.size()) _allHeroes[i]->PauseAction();
}

void BattleManager::ResumeFightUnitAction() {
    for (size_t i = _allMonsters.size(); i-- > 0;)
        if (i < _allMonsters.size()) _allMonsters[i]->ResumeAction();
    for (size_t i = _allHeroes.size(); i-- > 0;)
        if (i < _allHeroes.size()) _allHeroes[i]->ResumeAction();
}

void BattleManager::RemovePauseAction(const std::function<void()>& /*action*/) { _pauseAction.Clear(); }

// ---- reporting

void BattleManager::NotifyDamage(DamageReport* report, Vector3 pos) {
    if (!report || report->Damage == 0 || _damageNotifyAction.Empty()) return;
    report->Claim();
    _damageNotifyAction.Invoke(report, pos);
}

int64_t BattleManager::PlaySound(const std::string& name, bool isLoop, bool isMusic) {
    return _playSoundAction.InvokeOr<int64_t>(-1, name, isLoop, isMusic);
}

void BattleManager::StopSound(int64_t playerId, bool isMusic) { _stopSoundAction.Invoke(playerId, isMusic); }

void BattleManager::SummonMonster(float hpRate, float posX) {
    _summonMonsterAction.Invoke(hpRate, posX);
    if (m_pendingSummons > 0) {
        --m_pendingSummons;
        // A summon that brought nothing may have been all the battle waited for.
        CheckAllMonsterDead();
    }
}

// ---- effects stepping

// Battle effects count their life by being stepped; one that was disposed by its creator leaves
// the list here. Part of the step: no allocation.
void BattleManager::StepEffects(float deltaTime) {
    for (size_t i = _allEffects.size(); i-- > 0;) {
        if (i >= _allEffects.size()) continue;
        BaseLib::Effect* effect = _allEffects[i].get();
        if (!effect || effect->IsDisposed()) {
            ReleaseLater(std::move(_allEffects[i]));
            _allEffects.erase(_allEffects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        effect->Update(deltaTime);
    }
}

}  // namespace Game
