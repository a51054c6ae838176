/*
 * Runs one fighter in battle: its model anchors, behaviour tree, animations, effects, skill
 * actions and buff actions. Loading a model collects the anchors, initialising starts the tree and
 * the hit-point text, and each step updates buffs, skills and effects before the text. A hit goes
 * from CastDamage, which works out a report from both fighters' data, to the target's DoDamage,
 * which lowers its hit points. Actions and effects that are taken off their lists are disposed at
 * once, but their last reference is handed to the battle's ReleaseLater, because they may be
 * removed from inside their own code.
 */
#include "Game/Unit/FighterUnit.h"

#include <algorithm>
#include <fmt/format.h>

#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/Logger.h"
#include "Game/Buff/BuffActionBase.h"
#include "Game/Buff/BuffData.h"
#include "Game/Behaviour/FighterBehaviourData.h"
#include "Game/Behaviour/SharedFighterBehaviourData.h"
#include "Game/Buff/BuffFactory.h"
#include "Game/Common/GameResPathUtils.h"
#include "Game/Config/BuffDef.h"
#include "Game/Data/DamageReport.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Manager/BehaviourResPool.h"
#include "Game/Manager/SkeletonResPool.h"
#include "Game/Skill/SkillActionBase.h"
#include "Game/Skill/SkillData.h"
#include "Game/Skill/SkillFactory.h"
#include "Game/Unit/WorldText.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Physics/Collider.h"
#include "engine/BehaviourTree/BehaviourTree.h"
#include "engine/Physics/SphereCollider.h"

namespace Game {

using BaseLib::Logger;
using engine::Transform;
using engine::Vector3;

namespace {

// The bounds of `collider` hold `pos` (its closest point is within 0.00001).
bool BoundsHold(const engine::Collider* collider, Vector3 pos) {
    // Squared lengths are compared, which saves the square root: 0.00001 squared is 1e-10. A null
    // collider holds no point.
    return collider && (collider->ClosestPointOnBounds(pos) - pos).SqrMagnitude() < 1e-10f;
}

}  // namespace

FighterUnit::FighterUnit(Game::UnitType type) : UnitBase(type) {}

// Defined here, where FighterBehaviourData is a complete type, as the unique_ptr to it needs for
// deletion.
FighterUnit::~FighterUnit() = default;

// Read by every query and hit: the record is looked up once and then answered without copying the
// shared pointer.
FighterDataBase* FighterUnit::FindFighterData() const {
    // A failed cast caches nothing, so the lookup is tried again on the next call.
    if (!_fighterData && UnitData) _fighterData = std::dynamic_pointer_cast<FighterDataBase>(UnitData);
    return _fighterData.get();
}

std::shared_ptr<FighterDataBase> FighterUnit::FighterDataPtr() const {
    // Called for its effect only: it fills _fighterData before the pointer is copied out.
    FighterData();
    return _fighterData;
}

// The scale lives in the behaviour data when the fighter has one and in the member otherwise. The
// setter must choose by the same test, or a written scale would not be read back.
float FighterUnit::AttackTimeScale() const {
    return m_behaviourData ? m_behaviourData->AttackTimeScale : m_attackTimeScale;
}

void FighterUnit::SetAttackTimeScale(float scale) {
    if (m_behaviourData)
        m_behaviourData->AttackTimeScale = scale;
    else
        m_attackTimeScale = scale;
}

FighterUnit* FighterUnit::SearchAttackTarget(const std::vector<FighterUnit*>* /*list*/) { return nullptr; }

Transform* FighterUnit::FindChild(std::string_view name) const {
    return BaseLib::UIExtensions::GetChildByName(UnitTransform.Get(), name);
}

// ---- model parts

void FighterUnit::OnUnitModelLoaded() {
    // Emptied first, so that another load does not keep anchors of the model before it.
    _hitsTransform.clear();
    if (Transform* hit = FindChild("Hit")) {
        _hitsTransform.reserve(static_cast<size_t>(hit->ChildCount()) + 1);  // one allocation, not one per doubling
        // The "Hit" node counts as a hit point itself, ahead of its direct children: three
        // children make four points.
        _hitsTransform.emplace_back(hit);
        for (int i = 0; i < hit->ChildCount(); ++i) _hitsTransform.emplace_back(hit->GetChild(i));
    }
    _buffTransformDict.Clear();
    if (Transform* buff = FindChild("Buff")) {
        // The parent is stored under "buff", the entry GetBuffTransform falls back to. A child
        // also named "buff" therefore clashes with it and is logged.
        _buffTransformDict.Set("buff", buff);
        for (int i = 0; i < buff->ChildCount(); ++i) {
            Transform* child = buff->GetChild(i);
            // The first anchor of a name keeps its place; a later one is only reported.
            if (!_buffTransformDict.TryAdd(child->gameObject()->Name(), child))
                Logger::LogError("FighterUnit: the model " + ModelResPath() + " has two buff anchors named " +
                                 child->gameObject()->Name());
        }
    }
    if (Transform* shield = FindChild("ShieldCollider")) m_shieldCollider = shield->GetComponent<engine::SphereCollider>();
    // The heroes' touching points are kept by the battle: new hit points or a new shield count.
    if (UnitType == Game::UnitType::Hero) HeroContactIndex::NoteChange();
}

void FighterUnit::OnInitialize() {
    UnitBase::OnInitialize();
    const FighterDataBase* data = FighterData();
    // Copied, so that the view BehaviourOwnerName returns does not depend on the scene node.
    m_ownerName = UnitTransform ? UnitTransform->gameObject()->Name() : std::string();
    InitBehaviour();
    if (engine::GameObject* model = ModelObject.Get())
        m_skeleton = model->GetComponentInChildren<engine::SkeletonAnimation>(true);
    // A model's skeleton data is named after the model; a pooled model keeps what it was given.
    if (engine::SkeletonAnimation* skeleton = m_skeleton.Get(); skeleton && !skeleton->Data() && data)
        skeleton->SetSkeletonData(SkeletonResPool::Get(data->ModelRes));
    if (Transform* text = FindChild("hpText")) _hpText = text->GetComponent<Game::WorldText>();
    // No shown value can equal this, since UpdateHpText clamps to 0 or more; the call below
    // therefore writes the text even for a fighter at 0.
    m_shownHp = INT64_MIN;
    UpdateHpText();
    _effectTransform = FindChild("effect");
    // Comes after the lookup above, because ShowEffect returns at once without an effect node.
    ShowEffect(false);
}

// ---- behaviour

void FighterUnit::InitBehaviour() {
    const FighterDataBase* data = FighterData();
    // A fighter without a behaviour gets neither tree nor behaviour data, and its attack time
    // scale stays in the member.
    if (!data || data->BehaviourRes.empty()) return;
    BattleManager& battle = BattleManager::Instance();
    m_behaviourData = std::make_unique<Game::FighterBehaviourData>(this);
    // Disabled until its asset is there; it then restarts whenever its root completes.
    engine::bt::BehaviourTree* tree = battle.BehaviourManager().Create(nullptr, this);
    tree->SetRestartWhenComplete(true);
    // The tree's variables receive a raw pointer, so the behaviour data has to be made before this
    // and must stay in place while the tree can run.
    SharedFighterBehaviourData::Set(tree->Variables(), m_behaviourData.get());
    _behaviorTree = tree;
    // The task gets a weak pointer, so a load still under way does not keep a removed fighter
    // alive.
    Scope().Run(LoadBehaviour(weak_from_this(), GameResPathUtils::BehaviourPathOf(data->BehaviourRes)));
}

engine::Task<> FighterUnit::LoadBehaviour(std::weak_ptr<UnitBase> self, const std::string& path) {
    std::shared_ptr<const engine::bt::BehaviourTreeAsset> asset = co_await BehaviourResPool::Load(path);
    // The fighter may have been disposed or freed during the wait, so it is locked and tested
    // again before use. A failed lock gives a null unit, which the next line catches.
    auto unit = std::static_pointer_cast<FighterUnit>(self.lock());
    if (!asset || !unit || unit->IsDisposed() || !unit->UnitTransform) co_return;
    // Read again through the handle, because DestroyBehaviour may have run during the wait. The
    // tree is enabled only once it has accepted its asset.
    engine::bt::BehaviourTree* tree = unit->_behaviorTree.Get();
    if (!tree || !tree->SetAsset(asset)) co_return;
    BattleManager::Instance().BehaviourManager().EnableBehaviour(tree);
}

engine::bt::BehaviourTree* FighterUnit::BehaviourTree() const { return _behaviorTree.Get(); }

std::string_view FighterUnit::BehaviourOwnerName() const { return m_ownerName; }

// Only hints to the processor: no state changes, and prefetching a null address does not fault.
// The null tests guard the steps that need a real object. The record is read straight from the
// cache member, so no lookup is started here.
void FighterUnit::PrefetchForTick() const {
    __builtin_prefetch(m_behaviourData.get());
    if (m_behaviourData) m_behaviourData->PrefetchChecks();
    const FighterDataBase* data = _fighterData.get();
    __builtin_prefetch(data);
    // The hit points and the speed (the death test, the walk) sit past the record's first line.
    if (data) __builtin_prefetch(&data->CurHp);
    // The collider's cached bounds sit past its first line.
    const char* body = reinterpret_cast<const char*>(m_bodyCollider.Raw());
    __builtin_prefetch(body);
    // 64 bytes on is the next cache line, given lines of 64 bytes.
    if (body) __builtin_prefetch(body + 64);
    // So does the node's local position, which the walk reads and writes.
    const char* node = reinterpret_cast<const char*>(UnitTransform.Raw());
    __builtin_prefetch(node);
    if (node) __builtin_prefetch(node + 64);
}

void FighterUnit::DestroyBehaviour() {
    // Also from inside the tree's own tick (the fighter died in one of its tasks): the runtime
    // abandons the rest of that tick and releases the tree when the tick returns.
    if (engine::bt::BehaviourTree* tree = _behaviorTree.Get()) BattleManager::Instance().BehaviourManager().Destroy(tree);
    // With the handle empty, a second call finds no tree and does nothing.
    _behaviorTree.Reset();
}

// ---- hit-point text

// Every fighter, every step: the value is compared first, so that an unchanged one costs no look at
// the text's object.
void FighterUnit::UpdateHpText() {
    const FighterDataBase* data = FighterData();
    // Missing data and negative hit points both show as 0. A fighter going from 30 to -5 gets "0"
    // written once; at -12 the value is still 0 and the next line returns.
    const int64_t hp = data && data->CurHp > 0 ? data->CurHp : 0;
    if (hp == m_shownHp) return;
    Game::WorldText* text = _hpText.Get();
    if (!text) return;
    // Stored only when there is a text to write to, so without one the value does not count as
    // shown.
    m_shownHp = hp;
    text->SetText(hp > 0 ? BattleManager::Instance().Host().NormalizeInteger(hp) : std::string("0"));
}

void FighterUnit::ShowHpText(bool active) {
    if (Game::WorldText* text = _hpText.Get()) text->gameObject()->SetActive(active);
}

void FighterUnit::SetHpTextOrder(int32_t sortingOrder) {
    if (Game::WorldText* text = _hpText.Get()) text->SetSortingOrder(sortingOrder);
}

Game::WorldText* FighterUnit::HpText() const { return _hpText.Get(); }

engine::Collider* FighterUnit::FindBodyCollider() {
    Transform* node = FindChild("Collider");
    engine::Collider* collider = node ? node->GetComponent<engine::Collider>() : nullptr;
    if (!collider) {
        Logger::LogError("Collider Not Found");
        return nullptr;
    }
    m_bodyCollider = collider;
    // Kept for ShowEffect, which shrinks this node to zero and later restores it. The lookup must
    // happen while the node has its normal size, or zero would be saved as the scale to return to.
    _colliderScale = node->LocalScale();
    return collider;
}

bool FighterUnit::IsInBody(Vector3 pos) {
    // A shield replaces the body in this test: while it exists, a point inside the body but
    // outside the shield's bounds does not count.
    if (engine::SphereCollider* shield = m_shieldCollider.Get()) return BoundsHold(shield, pos);
    return BoundsHold(GetBodyCollider(), pos);
}

Vector3 FighterUnit::GetAttackPoint() {
    if (!m_attackLookedUp) {
        // Set before the search and whatever it finds, so a model without an "Attack" node is
        // searched once and not on each call. The model's position, then the unit's, stands in.
        m_attackLookedUp = true;
        _attackTransform = FindChild("Attack");
    }
    if (Transform* t = _attackTransform.Get()) return t->Position();
    if (engine::GameObject* model = ModelObject.Get()) return model->transform()->Position();
    return Pos();
}

Vector3 FighterUnit::GetNearestHitPoint(Vector3 pos) {
    // A point already inside the shield's bounds is itself the hit point.
    if (BoundsHold(m_shieldCollider.Get(), pos)) return pos;
    // The unit's own position is the answer only when no hit point is alive.
    Vector3 best = Pos();
    float bestDistance = 0;
    bool any = false;
    for (const auto& hit : _hitsTransform) {
        Transform* t = hit.Get();
        if (!t) continue;
        Vector3 p = t->Position();
        float d = (p - pos).SqrMagnitude();
        // The flag lets the first live point in, as no squared distance is below the initial 0.
        // Seen from the origin, points at (3,0,0) and (0,2,0) give 9 and then 4, so the second
        // wins; on a tie the earlier one stays.
        if (!any || d < bestDistance) {
            best = p;
            bestDistance = d;
            any = true;
        }
    }
    return best;
}

void FighterUnit::AppendHitPoints(std::vector<Vector3>& out) const {
    for (const auto& hit : _hitsTransform)
        if (Transform* t = hit.Get()) out.push_back(t->Position());
}

Vector3 FighterUnit::GetNearestHitPoint(FighterUnit* unit) {
    // Without a unit the distance is measured from the world origin.
    return GetNearestHitPoint(unit ? unit->GetAttackPoint() : Vector3::Zero());
}

Transform* FighterUnit::GetHpTransform() {
    // The flag records that the search was made, not that it succeeded, so a model without "Hp" is
    // not searched again.
    if (!m_hpLookedUp) {
        m_hpLookedUp = true;
        _hpTransform = FindChild("Hp");
    }
    return _hpTransform.Get();
}

Vector3 FighterUnit::GetDamagePosition() {
    // Uses the "Hp" node only if GetHpTransform has already looked for it; this method starts no
    // search and otherwise answers with the unit's position.
    if (m_hpLookedUp)
        if (Transform* t = _hpTransform.Get()) return t->Position();
    return Pos();
}

void FighterUnit::ShowEffect(bool active) {
    Transform* effect = _effectTransform.Get();
    if (!effect) return;
    // Hiding with no collider found yet skips the lookup: nothing was shrunk, so nothing needs
    // restoring, and a model without a collider logs no error. Showing does look it up, which also
    // saves the scale to restore.
    engine::Collider* body = active || m_bodyCollider ? GetBodyCollider() : m_bodyCollider.Get();
    // Scaled to zero while the effect shows, so that the body cannot be touched.
    if (body) body->transform()->SetLocalScale(active ? Vector3::Zero() : _colliderScale);
    effect->gameObject()->SetActive(active);
    m_effectShown = active;
}

// ---- animation

float FighterUnit::GetActionTime(std::string_view anim) const {
    // The length at normal speed; PlayAction divides it by the time scale.
    const engine::SkeletonAnimation* skeleton = m_skeleton.Get();
    return skeleton ? skeleton->GetAnimationDuration(anim) : 0.0f;
}

// Heroes have an idle and an attack animation for each skin: with skin 2, "idle" plays "idle_2".
// Other names and other units pass through. The result refers either to the argument or to a
// member, so the argument must outlive its use.
const std::string& FighterUnit::PlayedActionName(const std::string& anim) const {
    if (UnitType != Game::UnitType::Hero || (anim != "idle" && anim != "attack")) return anim;
    // An empty idle name means neither name has been made; both are filled together.
    if (m_idleName.empty()) {
        // Made once: the skin does not change during a battle.
        const FighterDataBase* data = FighterData();
        const int32_t skin = data ? data->HeroSkin : 1;
        m_idleName = fmt::format("idle_{}", skin);
        m_attackName = fmt::format("attack_{}", skin);
    }
    return anim == "idle" ? m_idleName : m_attackName;
}

// Called by the behaviour tasks every few steps: the skin names are made once, so nothing here
// allocates.
float FighterUnit::PlayAction(const std::string& anim, float timeScale) {
    engine::SkeletonAnimation* skeleton = m_skeleton.Get();
    if (!skeleton) return 0;
    skeleton->SetTimeScale(timeScale);
    // An empty name changes only the speed and leaves the current animation running.
    if (anim.empty()) return 0;
    _actionName = anim;
    // Tested on the requested name, because the skin's "idle_2" would not match.
    const bool loop = anim == "move" || anim == "idle";
    const std::string& played = PlayedActionName(anim);
    if (skeleton->HasAnimation(played)) skeleton->State()->SetAnimation(0, played, loop);
    // The real playing time: 1.2 seconds at scale 2 gives 0.6. A zero scale answers 0 and avoids
    // the division.
    return timeScale != 0 ? GetActionTime(played) / timeScale : 0.0f;
}

void FighterUnit::PauseAction() {
    engine::SkeletonAnimation* skeleton = m_skeleton.Get();
    // A second pause must return here, or it would overwrite the saved speed with 0 and
    // ResumeAction could not restore it.
    if (!skeleton || skeleton->TimeScale() <= 0) return;
    _actionSpeed = skeleton->TimeScale();
    skeleton->SetTimeScale(0);
}

void FighterUnit::ResumeAction() {
    engine::SkeletonAnimation* skeleton = m_skeleton.Get();
    if (!skeleton) return;
    // Restores the speed only if the skeleton still stands. If PlayAction set a new scale during
    // the pause, that one is kept.
    if (_actionSpeed > 0 && skeleton->TimeScale() <= 0) skeleton->SetTimeScale(_actionSpeed);
}

// ---- effects

Transform* FighterUnit::GetBuffTransform(const std::string& name) {
    // Tries the anchor with the effect's own name, then the common "buff" anchor, then the unit's
    // node. The handles are tested too, as an anchor's node may be gone while its entry remains.
    if (const auto* anchor = _buffTransformDict.Find(name))
        if (Transform* t = anchor->Get()) return t;
    if (const auto* anchor = _buffTransformDict.Find("buff"))
        if (Transform* t = anchor->Get()) return t;
    return UnitTransform.Get();
}

void FighterUnit::AddEffect(const std::string& effectName, float scaleX, float scaleY) {
    // An effect that is already running is left alone; RefreshEffect is the call that renews it.
    if (effectName.empty() || _allEffects.Contains(effectName)) return;
    std::shared_ptr<BaseLib::Effect> effect =
        BaseLib::Effect::CreateEffect(effectName, GetBuffTransform(effectName), Vector3::Zero(), true,
                                      Vector3(1, scaleX, scaleY), engine::Quaternion::Identity(), 1);
    if (!effect) return;
    // The fighter owns the effect, so a strong pointer in the callback would form a cycle and keep
    // both alive. The name is captured by value because the reference ends with this call.
    std::weak_ptr<UnitBase> self = weak_from_this();
    effect->OnEffectTimeOver = [self, effectName](BaseLib::Effect*) {
        if (auto unit = std::static_pointer_cast<FighterUnit>(self.lock())) unit->RemoveEffect(effectName);
    };
    _allEffects.Set(effectName, std::move(effect));
}

void FighterUnit::RemoveEffect(const std::string& effectName) {
    auto* found = _allEffects.Find(effectName);
    if (!found) return;
    // Taken out of the table before Dispose, so a call that comes back for the same name finds
    // nothing. effectName may refer to the entry's own key, as it does from RemoveAllEffect, and
    // must not be read after the Erase.
    std::shared_ptr<BaseLib::Effect> effect = std::move(*found);
    _allEffects.Erase(effectName);
    if (effect) {
        effect->Dispose();
        BattleManager::Instance().ReleaseLater(std::move(effect));
    }
}

void FighterUnit::RefreshEffect(const std::string& effectName) {
    if (auto* found = _allEffects.Find(effectName))
        if (*found) (*found)->Refresh();
}

void FighterUnit::RemoveAllEffect() {
    while (!_allEffects.Empty()) RemoveEffect(_allEffects.At(_allEffects.Size() - 1).first);
}

// ---- skills

std::shared_ptr<SkillActionBase> FighterUnit::CastSkill(const std::shared_ptr<Game::SkillData>& skillData,
                                                        const std::shared_ptr<FighterUnit>& target, Vector3 targetPos) {
    std::shared_ptr<SkillActionBase> action = SkillFactory::CreateSkillAction(skillData);
    if (!action) return nullptr;
    // The action is started before it is listed, so one that ends at once never enters the list.
    // shared_from_this requires the fighter to be held by a shared_ptr.
    action->Start(std::static_pointer_cast<FighterUnit>(shared_from_this()), target, targetPos);
    // An action that ended inside its own Start must not stay listed.
    if (!action->Enabled()) return nullptr;
    _skillActions.push_back(action);
    return action;
}

void FighterUnit::RemoveSkill(SkillActionBase* skillAction) {
    if (!skillAction) return;
    for (size_t i = _skillActions.size(); i-- > 0;) {
        if (_skillActions[i].get() != skillAction) continue;
        // The local pointer keeps the action alive through Dispose after its list entry is gone.
        std::shared_ptr<SkillActionBase> action = std::move(_skillActions[i]);
        _skillActions.erase(_skillActions.begin() + static_cast<std::ptrdiff_t>(i));
        action->Dispose();
        BattleManager::Instance().ReleaseLater(std::move(action));
        return;
    }
    // Not in the list, as when an action ends inside its own Start: it is disposed, and whoever
    // holds it releases it.
    skillAction->Dispose();
}

void FighterUnit::RemoveAllSkill() {
    std::vector<std::shared_ptr<SkillActionBase>> actions;
    // The list is swapped out first, so a Dispose that calls RemoveSkill or CastSkill changes the
    // member and not the vector being walked. All are disposed before the first is released.
    actions.swap(_skillActions);
    for (auto& action : actions) action->Dispose();
    for (auto& action : actions) BattleManager::Instance().ReleaseLater(std::move(action));
}

// ---- buffs

BuffActionBase* FighterUnit::GetBuffActionByID(int32_t buffId) const {
    for (size_t i = _buffActionsList.size(); i-- > 0;) {
        const Game::BuffData* data = _buffActionsList[i]->GetBuffData();
        if (data && data->Def && data->Def->ID == buffId) return _buffActionsList[i].get();
    }
    return nullptr;
}

BuffActionBase* FighterUnit::GetBuffAction(const Game::BuffData* data) const {
    if (!data || !data->Def) return nullptr;
    // The same id wins; failing that, a running buff with another id still matches if its data
    // reports the same effect.
    if (BuffActionBase* byId = GetBuffActionByID(data->Def->ID)) return byId;
    for (size_t i = _buffActionsList.size(); i-- > 0;)
        if (const Game::BuffData* other = _buffActionsList[i]->GetBuffData(); other && other->IsSameEffect(data))
            return _buffActionsList[i].get();
    return nullptr;
}

void FighterUnit::AddBuff(Game::SkillData* skillData, FighterUnit* attacker, const BuffDef* def) {
    FighterDataBase* record = FighterData();
    if (!record || !def) return;
    Game::BuffData* data = record->AddBuff(def, skillData);
    if (!data) return;
    // A buff that is already running has its time renewed and gets no second action.
    if (BuffActionBase* running = GetBuffAction(data)) {
        running->RefreshTime();
        return;
    }
    // AddBuff returns a plain pointer, while the action needs shared ownership, so the shared one
    // is fetched from the record by id.
    const std::shared_ptr<Game::BuffData>* held = record->BuffDataList().Find(def->ID);
    std::shared_ptr<Game::BuffData> shared = held ? *held : nullptr;
    std::shared_ptr<FighterUnit> attackerPtr =
        attacker ? std::static_pointer_cast<FighterUnit>(attacker->shared_from_this()) : nullptr;
    std::shared_ptr<BuffActionBase> action =
        BuffFactory::CreateBuffAction(shared, attackerPtr, std::static_pointer_cast<FighterUnit>(shared_from_this()));
    if (!action) {
        Logger::LogError("FighterUnit.AddBuff() => 未知buff行为，添加失败，buff id:" + std::to_string(def->ID));
        return;
    }
    // Listed before Start, unlike a skill: RemoveBuff searches this list, so a buff that ends
    // inside its Start can be found. The local pointer keeps it alive until Start returns.
    _buffActionsList.push_back(action);
    action->Start(shared);
}

void FighterUnit::RemoveBuff(const Game::BuffData* data) {
    if (!data || !data->Def) return;
    // Copied out first, since removing the buff from the record may free what data points to. The
    // match is by id, so a different data object with the same id removes the buff too.
    const int32_t id = data->Def->ID;
    for (size_t i = _buffActionsList.size(); i-- > 0;) {
        const Game::BuffData* running = _buffActionsList[i]->GetBuffData();
        if (!running || !running->Def || running->Def->ID != id) continue;
        if (FighterDataBase* record = FighterData()) record->RemoveBuff(id);
        std::shared_ptr<BuffActionBase> action = std::move(_buffActionsList[i]);
        _buffActionsList.erase(_buffActionsList.begin() + static_cast<std::ptrdiff_t>(i));
        action->Dispose();
        BattleManager::Instance().ReleaseLater(std::move(action));
        return;
    }
    Logger::LogMagenta("FighterUnit.RemoveBuff() => 移出buff失败，找不到id:" + std::to_string(id));
}

void FighterUnit::RemoveAllBuffAction() {
    std::vector<std::shared_ptr<BuffActionBase>> actions;
    actions.swap(_buffActionsList);
    // Disposed from the newest to the oldest, on a swapped-out list for the same reason as in
    // RemoveAllSkill.
    for (size_t i = actions.size(); i-- > 0;) actions[i]->Dispose();
    for (auto& action : actions) BattleManager::Instance().ReleaseLater(std::move(action));
}

// ---- damage

DamageReport* FighterUnit::CastDamage(FighterUnit* target, const DamageEntry& entry) {
    if (!target || target->IsDeath()) return nullptr;
    FighterDataBase* attackerData = FighterData();
    FighterDataBase* targetData = target->FighterData();
    if (!attackerData || !targetData) return nullptr;
    BattleManager& battle = BattleManager::Instance();
    // Added before the damage is worked out, so buffs the calculation reads already count for this
    // hit.
    if (entry.SkillData) battle.AddSkillBuffsToUnit(entry.SkillData, attackerData->UnitUid, targetData->UnitUid);
    DamageReport* report = attackerData->CalcAttackDamage(*targetData, entry);
    // Damage beyond the remaining hit points is not credited: a hit of 50 on a target with 30 adds
    // 30. This must precede DoDamage, which lowers CurHp.
    if (entry.SkillData) entry.SkillData->Data.CastDamage += std::min(report->Damage, targetData->CurHp);
    target->DoDamage(report, this);
    return report;
}

void FighterUnit::DoDamage(DamageReport* report, FighterUnit* /*attacker*/) {
    FighterDataBase* data = FighterData();
    if (!data || !report) return;
    // Lowered first, so whoever is notified below sees the hit points after the hit.
    data->DecCurHp(report->Damage);
    BattleManager& battle = BattleManager::Instance();
    // Heroes are hit all battle long: the sound's name is made once.
    static const std::string kHeroDamageSound = "battle/hero_damage";
    if (UnitType != Game::UnitType::Monster)
        battle.Host().PlaySound(kHeroDamageSound, false, false);
    else
        battle.NotifyDamage(report, GetDamagePosition());
}

// ---- step and dispose

// Hot path: walks the lists by index from the back, re-reading their size, so an action may
// remove itself; allocates nothing.
void FighterUnit::OnUpdate(float deltaTime) {
    for (size_t i = _buffActionsList.size(); i-- > 0;) {
        // One update may remove several entries. If five actions shrink to two during index 4,
        // indexes 3 and 2 are skipped here and 1 and 0 still run.
        if (i >= _buffActionsList.size()) continue;
        _buffActionsList[i]->Update(deltaTime);
    }
    for (size_t i = _skillActions.size(); i-- > 0;) {
        if (i >= _skillActions.size()) continue;
        _skillActions[i]->Update(deltaTime);
    }
    // Named effects count their life down while the fighter steps them.
    for (size_t i = _allEffects.Size(); i-- > 0;) {
        if (i >= _allEffects.Size()) continue;
        if (BaseLib::Effect* effect = _allEffects.At(i).second.get()) effect->Update(deltaTime);
    }
    // Last, so that hit points changed by the updates above show in the same step.
    UpdateHpText();
}

void FighterUnit::OnDispose() {
    // The tree goes first, so that it cannot act on a fighter that is half taken apart.
    DestroyBehaviour();
    // The model goes back to the pool: a burrowed body gets its collider back, so that the next
    // monster of the kind can be touched.
    if (m_effectShown) ShowEffect(false);
    _hpText.Reset();
    _attackTransform.Reset();
    _hitsTransform.clear();
    // Noted after the hit points are cleared, so a rebuilt index does not include them.
    if (UnitType == Game::UnitType::Hero) HeroContactIndex::NoteChange();
    m_skeleton.Reset();
    RemoveAllSkill();
    RemoveAllEffect();
    RemoveAllBuffAction();
    // The base class comes last, as the removals above still work with the unit.
    UnitBase::OnDispose();
}

}  // namespace Game
