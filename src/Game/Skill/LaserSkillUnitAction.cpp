/*
 * Works in two rhythms: OnUpdate only redraws the main beam, while OnDamageTrigger hits the
 * target, serves the chain slots in order and then replaces a lost target. Chain beams are placed
 * at triggers, not between them. Fighters are held weakly and locked for the length of a call,
 * whereas the effects and the looping sound belong to this object until OnDispose gives them back.
 */
#include "Game/Skill/LaserSkillUnitAction.h"

#include "Game/Data/DamageEntry.h"
#include "Game/Data/RangeType.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Skill/SkillData.h"
#include "Game/Unit/FighterUnit.h"
#include "Game/Unit/Monster.h"
#include "engine/Core/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/Tweens.h"

namespace Game {

using engine::Quaternion;
using engine::Vector3;

namespace {

// Null counts as not alive, so the result of a failed lock can be passed straight in.
bool Alive(const FighterUnit* unit) { return unit && !unit->IsDeath(); }

// Turns a raw search result into something a weak pointer can be set from. The unit must already
// be owned by a shared pointer.
std::shared_ptr<FighterUnit> SharedOf(FighterUnit* unit) {
    return unit ? std::static_pointer_cast<FighterUnit>(unit->shared_from_this()) : nullptr;
}

}  // namespace

LaserSkillUnitAction::LaserSkillUnitAction(std::shared_ptr<Game::SkillData> skillData, std::weak_ptr<FighterUnit> attacker,
                                           std::weak_ptr<FighterUnit> target)
    : _attacker(std::move(attacker)), _target(std::move(target)), _skillData(std::move(skillData)) {
    // Starting room, not limits: more hits or chain slots than this make the vectors grow once and
    // keep the larger room.
    m_hits.reserve(16);
    m_excluded.reserve(8);
    m_line.reserve(8);
}

LaserSkillUnitAction::~LaserSkillUnitAction() { OnDispose(); }

// The lock ends with the return, so the pointer is good only while another owner keeps the unit.
// It may also be a dead unit that still exists.
FighterUnit* LaserSkillUnitAction::Target() const { return _target.lock().get(); }

FighterUnit* LaserSkillUnitAction::ChainTarget(size_t k) const {
    return k < _laserCountTarget.size() ? _laserCountTarget[k].lock().get() : nullptr;
}

engine::Task<> LaserSkillUnitAction::AddSkillEffect() {
    if (!_skillData || !_skillData->SkillResConfig || m_disposed) co_return;
    _skillEffect = BattleManager::Instance().AddEffect(_skillData->SkillResConfig->skillEffectRes, Vector3::Zero(),
                                                       Vector3::One(), 1);
    // The local copy keeps the effect alive across the wait below, during which OnDispose may
    // reset the member.
    std::shared_ptr<BaseLib::Effect> effect = _skillEffect;
    if (!effect) co_return;
    const bool ready = co_await effect->Ready();
    if (!ready) co_return;
    // Parked out of view until the next OnUpdate places it.
    effect->SetPosition(Vector3(kParkX, 0, 0));
}

void LaserSkillUnitAction::OnUpdate(float /*dt*/) {
    std::shared_ptr<FighterUnit> attacker = _attacker.lock();
    std::shared_ptr<FighterUnit> target = _target.lock();
    UpdateSkillEffect(_skillEffect.get(), attacker.get(), target.get(), true);
}

// Damage comes first, so a target killed by this trigger is replaced at once and its successor
// takes its first hit at the next trigger.
void LaserSkillUnitAction::OnDamageTrigger() {
    DoTargetDamage();
    CheckChangeTarget();
}

// The main beam starts at the attacker's attack point, a chain beam at the hit point of the
// monster it leaves. `unit` must not be null; both callers check that before.
Vector3 LaserSkillUnitAction::FromPoint(FighterUnit* unit) const {
    return unit == _attacker.lock().get() ? unit->GetAttackPoint() : unit->GetNearestHitPoint();
}

// Part of the fighter's step: no allocation.
void LaserSkillUnitAction::UpdateSkillEffect(BaseLib::Effect* effect, FighterUnit* fromUnit, FighterUnit* toUnit,
                                             bool isMainBeam) {
    if (!effect) return;
    engine::Transform* node = effect->EffectTransform();
    if (Alive(fromUnit) && Alive(toUnit)) {
        const Vector3 from = FromPoint(fromUnit);
        const Vector3 to = toUnit->GetNearestHitPoint(from);
        effect->SetPosition(from);
        const Vector3 along = to - from;
        // Two points that coincide give no direction to look along, so the old rotation stays.
        if (node && along.SqrMagnitude() > 1e-10f) node->SetRotation(Quaternion::LookRotation(along));
        effect->Refresh();
        // The beam's length is its z scale: from (0, 0, 0) to (3, 0, 4) the scale becomes (1, 1,
        // 5).
        if (node) node->SetLocalScale(Vector3(1, 1, along.Magnitude()));
        return;
    }
    // A chain beam lacking a live end is just scaled to nothing. The main beam below shrinks too
    // but keeps following the attacker.
    if (!isMainBeam) {
        if (node) node->SetLocalScale(Vector3::Zero());
        return;
    }
    std::shared_ptr<FighterUnit> attacker = _attacker.lock();
    if (!attacker) return;
    effect->SetPosition(attacker->GetAttackPoint());
    if (node) node->SetRotation(attacker->Rotation());
    effect->Refresh();
    if (node) node->SetLocalScale(Vector3::Zero());
    if (attacker->Rotation() == Quaternion::Identity()) CancelLaserAudio();
}

void LaserSkillUnitAction::DoTargetDamage() {
    std::shared_ptr<FighterUnit> target = _target.lock();
    if (!Alive(target.get())) {
        CancelLaserAudio();
        return;
    }
    // The loop starts at the first trigger with a live target. A positive id means it is running,
    // so later triggers do not start a second one; 0 and -1 both allow a start.
    if (_soundPlayerId <= 0 && AddFireAudio) _soundPlayerId = AddFireAudio(true);
    AddDamageEffect(target.get());
    std::shared_ptr<FighterUnit> attacker = _attacker.lock();
    DoLaserDamage(attacker.get(), target.get());
    // The list grows slot by slot: with target T and slot 0 on A, a new draw for slot 1 leaves out
    // T and A.
    m_excluded.clear();
    m_excluded.push_back(target.get());
    // All beams are parked first, so that slots beyond a LaserCount that has shrunk do not stay in
    // view at their old place.
    for (auto& beam : _laserEffect) beam->SetPosition(Vector3(kParkX, 0, 0));
    const int32_t count = _skillData ? _skillData->LaserCount : 0;
    BattleManager& battle = BattleManager::Instance();
    for (int32_t k = 0; k < count; ++k) {
        const size_t slot = static_cast<size_t>(k);
        if (_laserCountTarget.size() <= slot) _laserCountTarget.resize(slot + 1);
        std::shared_ptr<FighterUnit> chained = _laserCountTarget[slot].lock();
        if (!Alive(chained.get())) {
            chained = SharedOf(battle.FindRandomMonster(target->GetNearestHitPoint(), BattleManager::kFarAway,
                                                        RangeType::Circle, m_excluded));
            _laserCountTarget[slot] = chained;
        }
        while (_laserEffect.size() <= slot) {
            std::shared_ptr<BaseLib::Effect> beam =
                _skillData->SkillResConfig ? battle.AddEffect(_skillData->SkillResConfig->skillEffectRes, Vector3::Zero(),
                                                              Vector3::One(), 1)
                                           : nullptr;
            // A beam that cannot be made ends the trigger, so this slot and the later ones deal no
            // damage.
            if (!beam) return;
            _laserEffect.push_back(std::move(beam));
        }
        UpdateSkillEffect(_laserEffect[slot].get(), target.get(), chained.get(), false);
        if (chained) {
            m_excluded.push_back(chained.get());
            DoLaserDamage(target.get(), chained.get());
        }
    }
}

void LaserSkillUnitAction::DoLaserDamage(FighterUnit* fromUnit, FighterUnit* toUnit) {
    // Only `toUnit` has to be alive. A main target killed a moment ago can still be the start of
    // its chain lines.
    if (!fromUnit || !Alive(toUnit) || !_skillData) return;
    if (_skillData->GetSkillAttribute(AttributeType::LaserHitDamage) == 0) {
        DoSkillDamage(toUnit);
        AddDamageEffect(toUnit);
        return;
    }
    const Vector3 from = FromPoint(fromUnit);
    const Vector3 to = toUnit->GetNearestHitPoint();
    const Vector3 along = to - from;
    const float length = along.Magnitude();
    if (length < 1e-5f) return;
    static const uint32_t monsterLayer = engine::LayerMask::GetMask({"Monster"});
    // The length stops the ray at the hit point of `toUnit`, so monsters behind it are spared.
    // m_excluded steers only the search for chain targets and does not filter these hits.
    engine::Physics::RaycastAll(engine::Ray(from, along), m_hits, length, monsterLayer);
    BattleManager& battle = BattleManager::Instance();
    // The hits are copied out of the physics results before any damage can change the world.
    m_line.clear();
    for (const engine::RaycastHit& hit : m_hits)
        if (Monster* monster = battle.FindMonsterByCollider(hit.collider)) m_line.push_back(monster);
    m_hits.clear();
    for (FighterUnit* monster : m_line) {
        // Checked again for each monster, since a hit earlier in this loop may have killed it.
        if (!Alive(monster)) continue;
        DoSkillDamage(monster);
        AddDamageEffect(monster);
    }
    m_line.clear();
}

void LaserSkillUnitAction::DoSkillDamage(FighterUnit* target) {
    std::shared_ptr<FighterUnit> attacker = _attacker.lock();
    if (attacker && target) attacker->CastDamage(target, DamageEntry(_skillData.get()));
}

// Keeps one hit effect per beam: each call replaces the last, so a line over three monsters ends
// with the effect on the third.
void LaserSkillUnitAction::AddDamageEffect(FighterUnit* target) {
    if (!Alive(target) || !_skillData || !_skillData->SkillResConfig) return;
    BattleManager& battle = BattleManager::Instance();
    if (_damageEffect) battle.RemoveEffect(_damageEffect.get());
    _damageEffect = battle.AddEffect(_skillData->SkillResConfig->skillHitRes, target->GetNearestHitPoint(), Vector3::One(), 1);
    // The old removal timer has to go before the new one is set, or it would take the new effect
    // away too early. With a DamageTime of 0.2 the effect stays 0.3 s after the latest hit.
    engine::Tweens::Kill(this);
    engine::Tweens::Sequence()
        .AppendInterval(_skillData->DamageTime + 0.1f)
        .AppendCallback([this] {
            if (_damageEffect) BattleManager::Instance().RemoveEffect(_damageEffect.get());
            _damageEffect.reset();
        })
        .SetTarget(this);
}

void LaserSkillUnitAction::CheckChangeTarget() {
    if (Alive(_target.lock().get())) return;
    // The chain monsters were found around the old target, so every slot draws afresh around the
    // new one. If the search finds nobody, the target stays empty and the next trigger searches
    // again.
    _laserCountTarget.clear();
    _target = SharedOf(_searchTargetHandler ? _searchTargetHandler() : nullptr);
}

void LaserSkillUnitAction::CancelLaserAudio() {
    if (_soundPlayerId <= 0) return;
    BattleManager::Instance().StopSound(_soundPlayerId, false);
    _soundPlayerId = -1;
}

// Runs once, although both the owner and the destructor call it. The tween is killed because its
// callback holds a plain `this`.
void LaserSkillUnitAction::OnDispose() {
    if (m_disposed) return;
    m_disposed = true;
    engine::Tweens::Kill(this);
    CancelLaserAudio();
    BattleManager& battle = BattleManager::Instance();
    if (_skillEffect) battle.RemoveEffect(_skillEffect.get());
    _skillEffect.reset();
    for (auto& beam : _laserEffect) battle.RemoveEffect(beam.get());
    _laserEffect.clear();
    if (_damageEffect) battle.RemoveEffect(_damageEffect.get());
    _damageEffect.reset();
    _laserCountTarget.clear();
}

}  // namespace Game
