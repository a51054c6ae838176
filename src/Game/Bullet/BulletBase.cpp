#include "Game/Bullet/BulletBase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <typeinfo>

#include "BaseLib/Utils/Logger.h"
#include "BaseLib/Utils/Vector3MathUtils.h"
#include "Game/Behaviour/FighterBehaviourData.h"
#include "Game/Bullet/BulletKinds.h"
#include "Game/Bullet/BulletType.h"
#include "Game/Bullet/Trajectory/TargetPosLinearTrajectory.h"
#include "Game/Bullet/Trajectory/TrajectoryBase.h"
#include "Game/Common/GameResPathUtils.h"
#include "Game/Data/DamageEntry.h"
#include "Game/Data/DamageReport.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Skill/SkillData.h"
#include "Game/Unit/FighterUnit.h"
#include "Game/Unit/Monster.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Rendering/TrailRenderer.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/TransformTweens.h"

namespace Game {

using engine::Vector3;

namespace {

BulletBase::Factory& InstalledFactory() {
    static BulletBase::Factory factory;
    return factory;
}

// The attributes read by the births of the volley being fired: by attacker, skill and attribute.
struct VolleyMemo {
    struct Item {
        const FighterDataBase* data;
        const Game::SkillData* skill;
        AttributeType type;
        float value;
    };
    static constexpr int kItems = 4;
    bool open = false;
    int count = 0;
    Item items[kItems];
};
VolleyMemo s_volley;

}  // namespace

std::string BulletBase::NodeName(int64_t uid) {
    // Every birth names the node: the digits go straight into a small buffer (the name fits the
    // string's own room for any realistic uid, so no heap block either).
    static constexpr std::string_view kPrefix = "bullet_";
    char buf[kPrefix.size() + 24];
    std::copy(kPrefix.begin(), kPrefix.end(), buf);
    const auto [end, ec] = std::to_chars(buf + kPrefix.size(), buf + sizeof buf, uid);
    return std::string(buf, static_cast<size_t>((ec == std::errc() ? end : buf + kPrefix.size()) - buf));
}

// ---- the factory

void BulletBase::SetFactory(Factory factory) { InstalledFactory() = std::move(factory); }

std::shared_ptr<BulletBase> BulletBase::CreateBullet(const std::shared_ptr<UnitDataBase>& data) {
    auto bullet = std::dynamic_pointer_cast<Game::BulletData>(data);
    if (!bullet) return nullptr;
    const SkillDef* def = bullet->SkillData ? bullet->SkillData->Def : nullptr;
    const int32_t type = def ? def->BulletType : 0;
    if (type < BulletType::Normal || type > BulletType::Lava) {
        BaseLib::Logger::LogError("undefined bullet");
        return nullptr;
    }
    if (InstalledFactory()) return InstalledFactory()(bullet);
    const int32_t kind = KindOf(*bullet);
    std::shared_ptr<BulletBase> made = BulletKinds::Create(kind);
    if (made) made->m_kind = kind;
    return made;
}

int32_t BulletBase::KindOf(const UnitDataBase& data) {
    const auto* bullet = dynamic_cast<const Game::BulletData*>(&data);
    return bullet ? BulletKinds::Of(*bullet) : BulletKinds::None;
}

int32_t BulletBase::KindOf(const Game::BulletData& data) { return BulletKinds::Of(data); }

bool BulletBase::HasFactory() { return static_cast<bool>(InstalledFactory()); }

// ---- set-up

const std::string& BulletBase::GetUnitModelPath(const std::string& modelName) {
    return GameResPathUtils::EffectPrefabOf(modelName);
}

void BulletBase::OnUnitModelLoaded() {
    // A record of the record class itself (every record a battle makes) needs no search of the class
    // tree; any other goes through the checked cast.
    const UnitDataBase* record = UnitData.get();
    if (record && typeid(*record) == typeid(Game::BulletData))
        m_bulletData = std::static_pointer_cast<Game::BulletData>(UnitData);
    else
        m_bulletData = std::dynamic_pointer_cast<Game::BulletData>(UnitData);
    m_attacker = m_bulletData ? m_bulletData->Attacker : std::weak_ptr<FighterUnit>();
    m_attackerRaw = m_attacker.lock().get();
    if (m_bulletData && m_modelRes != m_bulletData->ModelRes) m_modelRes = m_bulletData->ModelRes;
    if (!m_trailsFound) {
        m_trailsFound = true;
        if (engine::GameObject* model = ModelObject.Get())
            for (engine::TrailRenderer* trail : model->GetComponentsInChildren<engine::TrailRenderer>(true))
                m_trails.emplace_back(trail);
    }
    // A revived bullet (its model kept) shows its model from its next step on.
    m_showPending = IsRevived();
    m_bornAt = BattleManager::Instance().GetBattleTime();
}

void BulletBase::ShowRevivedModel() {
    m_showPending = false;
    engine::GameObject* model = ModelObject.Get();
    if (!model) return;
    model->SetActive(true);
    // A kept model must not draw a trail from where it was last used.
    for (auto& trail : m_trails)
        if (engine::TrailRenderer* t = trail.Get()) t->Clear();
}

void BulletBase::OnPark() {
    if (m_trajectory) m_trajectory->SetEnabled(false);
    m_bulletData.reset();
    m_attacker.reset();
    m_attackerRaw = nullptr;
    _attackIgnoredList.clear();
    _hitBackUnits.clear();
    m_held.clear();
    m_found.clear();
    _inScaling = false;
    m_hasEntryAttackDoor = false;
    m_showPending = false;
    m_quietSampleRange = -1.0f;
}

void BulletBase::OnInitialize() {
    UnitBase::OnInitialize();
    engine::Transform* node = UnitTransform.Get();
    m_nodeLifeHint = node ? node->Life().get() : nullptr;
    if (node) node->gameObject()->SetName(NodeName(m_bulletData ? m_bulletData->UnitUid : 0));
}

void BulletBase::SetTrajectory(TrajectoryBase* trajectory) {
    m_trajectory = trajectory;
    m_linearFlight = trajectory && typeid(*trajectory) == typeid(TargetPosLinearTrajectory)
                         ? static_cast<TargetPosLinearTrajectory*>(trajectory)
                         : nullptr;
}

// A revived bullet finds its kind's trajectory still connected to it (nothing has set its callbacks
// since): the callbacks are not made again.
void BulletBase::ConnectTrajectory(TrajectoryBase& trajectory) {
    if (m_connected == &trajectory && m_connectedSets == trajectory.ActionSets()) return;
    trajectory.InitAction([this] { OnBulletMoveEnd(); }, this);
    m_connected = &trajectory;
    m_connectedSets = trajectory.ActionSets();
}

void BulletBase::OnAddToStage() {
    const Vector3 pos = Pos();
    const Vector3 target = GetTargetPos();
    // The facing's direction is the one a straight flight takes: worked out once for both.
    Vector3 dir;
    SetRotation(BaseLib::Vector3MathUtils::GetRotation(pos, target, dir));
    const SkillDef* def = m_bulletData && m_bulletData->SkillData ? m_bulletData->SkillData->Def : nullptr;
    if (m_trajectory) m_trajectory->StartMove(pos, target, def ? def->BulletSpeed : 0.0f, dir);
    _framePos = pos;
    m_flownTime = 0;
}

Vector3 BulletBase::GetTargetPos() { return m_bulletData ? m_bulletData->TargetPos : Vector3::Zero(); }

// ---- the step

namespace {

// The samples of a step that may hit: out of the step itself, which most bullets leave before them
// (so that its common way keeps few values across calls).
[[gnu::noinline]] void SampleAlong(BulletBase& bullet, Vector3& framePos, Vector3 dir, float spacing, int32_t n) {
    for (int32_t i = 1; i <= n; ++i) {
        framePos += dir * spacing;
        if (bullet.CheckBulletHit(framePos)) break;
    }
}

}  // namespace

// Asked at every sample: an unexpired weak reference vouches for the kept pointer, so no lock (and
// no reference count traffic) per question.
inline bool BulletBase::AttackerLives() const {
    if (!m_bulletData || !m_attackerRaw || m_attacker.expired()) return false;
    return !m_attackerRaw->IsDeath();
}

// The hot path of the battle: bullets x samples x monsters. Samples only where the path has moved
// on by a whole sample spacing; no allocation (it runs for every bullet in every step).
[[gnu::always_inline]] inline void BulletBase::Fly(float deltaTime) {
    if (!m_bulletData) return;
    if (m_showPending && BattleManager::Instance().GetBattleTime() > m_bornAt) ShowRevivedModel();
    if (m_linearFlight) {
        // The same step as m_trajectory->Update, without the two dispatches.
        // The positions usually come back to this bullet: taken without SetPos's dispatch.
        if (m_linearFlight->Enabled()) {
            if (m_linearFlight->PosUnit() == this)
                m_linearFlight->Step(deltaTime, [this](Vector3 p) { MoveTo(p); });
            else
                m_linearFlight->Step(deltaTime);
        }
    } else if (m_trajectory) {
        m_trajectory->Update(deltaTime);
    }
    if (!Enabled() || !m_bulletData || !AttackerLives()) return;
    BattleManager& battle = BattleManager::Instance();
    Vector3 pos = Pos();
    if (battle.HasEntryAttackDoor(pos)) EntryAttackDoor();
    if (battle.HasEntryDoubleDoor(pos)) EntryDoubleDoor();
    const float spacing = SampleDis();
    const float d = Vector3::Distance(_framePos, pos);
    if (d <= spacing) return;
    const Vector3 dir = d > 0.00001f ? (pos - _framePos) / d : Vector3::Zero();
    // d > spacing > 0: the whole part of a positive quotient is its truncation (no floor call).
    const int32_t n = static_cast<int32_t>(d / spacing);
    const float quiet = QuietSampleRange();
    if (quiet >= 0 && n >= 1) {
        // Most samples fly through empty lanes: when no monster is within reach of any of this
        // step's samples, none of them could hit, and they move on together (the same sums).
        // Adding the same step again and again moves each coordinate one way only (rounding keeps
        // the order), so the first and the last sample bound them all: the box of every sample.
        const Vector3 step = dir * spacing;
        const Vector3 first = _framePos + step;
        Vector3 p = first;
        for (int32_t i = 2; i <= n; ++i) p += step;
        const Vector3 lo(std::min(first.x, p.x), first.y, std::min(first.z, p.z));
        const Vector3 hi(std::max(first.x, p.x), first.y, std::max(first.z, p.z));
        if (!battle.MonstersMayReach(lo, hi, quiet)) {
            _framePos = p;
            return;
        }
    }
    SampleAlong(*this, _framePos, dir, spacing, n);
}

void BulletBase::OnUpdate(float deltaTime) {
    Fly(deltaTime);
    m_flownTime += deltaTime;
}

// ---- hits

float BulletBase::S(AttributeType type) const {
    return m_bulletData && m_bulletData->SkillData ? m_bulletData->SkillData->GetSkillAttribute(type) : 0.0f;
}

// Asked at every birth (the kinds' counts) and every hit: an unexpired weak reference vouches for
// the kept pointer, as in AttackerValid (no reference count traffic).
const FighterDataBase* BulletBase::AttackerData() const {
    const FighterUnit* attacker = m_attackerRaw && !m_attacker.expired() ? m_attackerRaw : nullptr;
    return attacker ? attacker->FighterData() : nullptr;
}

float BulletBase::G(AttributeType type) const {
    const FighterDataBase* data = AttackerData();
    if (!data) return 0;
    const DamageEntry entry(m_bulletData ? m_bulletData->SkillData.get() : nullptr);
    return data->GetAttribute(type, &entry);
}

BulletBase::VolleyScope::VolleyScope() : m_outer(s_volley.open) {
    s_volley.open = true;
    s_volley.count = 0;
}

BulletBase::VolleyScope::~VolleyScope() {
    s_volley.count = 0;
    s_volley.open = m_outer;
}

// The same reads as G; within a volley a value read before for the same attacker, skill and
// attribute stands for it.
float BulletBase::VolleyG(AttributeType type) const {
    if (!s_volley.open) return G(type);
    const FighterDataBase* data = AttackerData();
    if (!data) return 0;
    Game::SkillData* skill = m_bulletData ? m_bulletData->SkillData.get() : nullptr;
    for (int i = 0; i < s_volley.count; ++i) {
        const VolleyMemo::Item& item = s_volley.items[i];
        if (item.data == data && item.skill == skill && item.type == type) return item.value;
    }
    const DamageEntry entry(skill);
    const float value = data->GetAttribute(type, &entry);
    if (s_volley.count < VolleyMemo::kItems) s_volley.items[s_volley.count++] = {data, skill, type, value};
    return value;
}

void BulletBase::Hold(FighterUnit* unit) { m_held.push_back(unit->shared_from_this()); }

DamageReport* BulletBase::DoBulletDamage(FighterUnit* target, const DamageEntry* damageEntry) {
    if (!m_bulletData || !target) return nullptr;
    const float h = S(AttributeType::HitBackDistance);
    if (h > 0 && std::find(_hitBackUnits.begin(), _hitBackUnits.end(), target) == _hitBackUnits.end()) {
        _hitBackUnits.push_back(target);
        // A unit without behaviour has no knock-back to play.
        if (FighterBehaviourData* behaviour = target->BehaviourData())
            behaviour->HitBack((target->Rotation() * Vector3::Back()) * h, 0.2f, false);
    }
    DamageEntry entry = damageEntry ? *damageEntry : DamageEntry(m_bulletData->SkillData.get());
    entry.ExtraAttackRate = GetExtraAttackRateAdd(target);
    std::shared_ptr<FighterUnit> attacker = m_attacker.lock();
    DamageReport* report = attacker ? attacker->CastDamage(target, entry) : nullptr;
    AddAttackIgnoredTarget(target);
    return report;
}

float BulletBase::GetExtraAttackRateAdd(FighterUnit* /*target*/) { return m_hasEntryAttackDoor ? kAttackDoorRate : 1.0f; }

bool BulletBase::FindMonstersAround(Vector3 pos, float range) {
    BattleManager::Instance().FindRangeMonsters(pos, range, RangeType::Circle, {}, m_found);
    return !m_found.empty();
}

bool BulletBase::DoBulletDamageAt(Vector3 pos) {
    if (!m_bulletData || !m_bulletData->SkillData) return false;
    Game::SkillData& skill = *m_bulletData->SkillData;
    switch (skill.GetDamageType()) {
        case 2: {  // Circle
            if (!FindMonstersAround(pos, skill.DamageRadius)) return false;
            for (size_t i = m_found.size(); i-- > 0;) DoBulletDamage(m_found[i], nullptr);
            return true;
        }
        case 1: {  // Point: the target wherever it stands; nothing without one
            std::shared_ptr<FighterUnit> target = m_bulletData->Target.lock();
            DoBulletDamage(target.get(), nullptr);
            return true;
        }
        default: return true;
    }
}

void BulletBase::AddAttackIgnoredTarget(FighterUnit* unit) {
    if (!unit) return;
    if (_attackIgnoredList.capacity() == 0) _attackIgnoredList.reserve(4);
    _attackIgnoredList.push_back(unit);
    Hold(unit);
}

float BulletBase::GetBulletTime() const { return G(AttributeType::BulletTime) * (1 + G(AttributeType::BulletTimeRate)); }

bool BulletBase::AttackerValid() const { return AttackerLives(); }

// ---- removal

void BulletBase::RemoveBullet() {
    if (!m_bulletData) return;
    AddDestroyEffect();
    BattleManager::Instance().RemoveBullet(m_bulletData->UnitUid);
}

void BulletBase::OnDispose() {
    m_nodeLifeHint = nullptr;
    m_bulletData.reset();
    m_attacker.reset();
    m_attackerRaw = nullptr;
    _attackIgnoredList.clear();
    _hitBackUnits.clear();
    m_held.clear();
    m_found.clear();
    UnitBase::OnDispose();
}

// ---- doors

void BulletBase::EntryAttackDoor() {
    m_hasEntryAttackDoor = true;
    if (_inScaling) return;
    Scope().Run(AttackDoorPulse());
}

// A routine of the bullet's scope: it ends with the bullet.
engine::Task<> BulletBase::AttackDoorPulse() {
    const Vector3 base = Vector3::One() * (UnitData ? UnitData->Scale : 1.0f);
    _inScaling = true;
    if (engine::Transform* node = UnitTransform.Get()) engine::TransformTweens::Scale(node, base * 1.8f, 0.2f);
    co_await engine::DelayMs(200);
    engine::Transform* node = UnitTransform.Get();
    if (!node) co_return;
    engine::TransformTweens::Scale(node, base, 0.2f);
    co_await engine::DelayMs(200);
    _inScaling = false;
}

void BulletBase::EntryDoubleDoor() {
    if (!m_bulletData || m_bulletData->HasEntryDoubleDoor) return;
    m_bulletData->HasEntryDoubleDoor = true;
    const Vector3 off = Vector3::Forward() * kDoubleDoorOffset;
    std::shared_ptr<FighterUnit> attacker = m_attacker.lock();
    std::shared_ptr<Game::BulletData> copy =
        BattleManager::Instance().AddBullet(m_bulletData->SkillData, attacker, Pos() + off, m_bulletData->Target.lock(),
                                            m_bulletData->TargetPos + off);
    // The copy may have gone at once (no unit for it); this record is still this bullet's.
    if (!copy || !m_bulletData) return;
    copy->ReboundTimes = m_bulletData->ReboundTimes;
    copy->IsSplit = m_bulletData->IsSplit;
    copy->HitUnit = m_bulletData->HitUnit;
    copy->HasEntryDoubleDoor = true;
}

// ---- effects and sounds

void BulletBase::PlayHitAudio() {
    if (!m_bulletData || !m_bulletData->SkillData || !m_bulletData->SkillData->SkillResConfig) return;
    const std::string& name = m_bulletData->SkillData->SkillResConfig->hitAudio;
    if (!name.empty()) BattleManager::Instance().PlaySound(name, false, false);
}

void BulletBase::PlayEffect(const std::string& name) {
    if (name.empty()) return;
    BattleManager& battle = BattleManager::Instance();
    if (std::shared_ptr<BaseLib::Effect> effect = battle.AddEffect(name, Pos(), Vector3::One(), 1))
        battle.Scope().Run(ShowEffectFor(std::move(effect)));
}

// A routine of the battle's scope: the effect outlives its bullet and goes with the battle.
engine::Task<> BulletBase::ShowEffectFor(std::shared_ptr<BaseLib::Effect> effect) {
    co_await engine::DelayMs(kEffectMilliseconds);
    BattleManager::Instance().RemoveEffect(effect.get());
}

void BulletBase::PlayHitEffect() {
    PlayHitAudio();
    if (m_bulletData && m_bulletData->SkillData && m_bulletData->SkillData->SkillResConfig)
        PlayEffect(m_bulletData->SkillData->SkillResConfig->bulletHitRes);
}

void BulletBase::AddDestroyEffect() {
    if (m_bulletData && m_bulletData->SkillData && m_bulletData->SkillData->SkillResConfig)
        PlayEffect(m_bulletData->SkillData->SkillResConfig->bulletDestroyRes);
}

void BulletBase::AddDebugBullet(Vector3 pos) {
    engine::GameObject* marker = engine::GameObject::Create("debugBullet", BattleManager::Instance().UnitRoot());
    marker->AddComponent<engine::SphereCollider>();
    marker->transform()->SetLocalPosition(pos);
    marker->transform()->SetLocalScale(Vector3::One() * 0.4f);
    engine::Destroy(marker, 1.0f);
}

}  // namespace Game
