// Base of the unit a bullet skill fires. The battle manager lists a bullet as soon as it is made
// (BattleManager::AddBullet); it is stepped from its first enabled step. A bullet flies along its
// trajectory (owned by the bullet kind, started when the bullet goes on stage), samples its path for
// hits, hands every hit to the attacker's damage (FighterUnit::CastDamage), reacts to the battle's
// doors and removes itself through the battle manager (RemoveBullet, harmless twice).
//
// The step (OnUpdate), in this order: the trajectory moves (it may end the flight and remove the
// bullet); a bullet removed meanwhile or whose attacker is gone or dead stops here (it keeps flying
// but hits nothing); the doors at the current position (attack door: damage x1.3 and a scale pulse
// at most every 0.4 s; double door: one copy 0.3 further along z, never copied again); then the hit
// samples: points 0.2 apart on the travelled path, the remainder carried over to the next step, so
// the hits do not depend on speed or step length; the first sample that answers true (the bullet
// is gone) ends the step's sampling.
//
// A hit on a unit (DoBulletDamage): the knock-back of the skill's HitBackDistance, once per unit and
// bullet (skipped for a unit without behaviour), then the attacker's damage with the bullet's
// multiplier (GetExtraAttackRateAdd); the unit joins the hit list. A hit at a point deals by the
// skill's damage type: Circle every monster within the damage radius, Point the bullet's target
// (nothing when it has none).
//
// The units a bullet hit or knocked back are kept alive by it until it goes, so that a new unit
// made where a freed one was is never taken for it.
//
// Bullets are made many times a second: the battle manager parks a removed bullet with its node and
// model and serves the next record of the same kind and model with it (Park / Revive of the unit
// base); a revived bullet starts from a clean state and shows its model from its next step.
//
// The model of a bullet is the effect of its record's ModelRes ("Effect/<name>.prefab"). The hit and
// destroy effects run 2 s of engine time in the battle's routine scope (they outlive the bullet);
// the door pulse runs in the bullet's own scope.
//
// Main thread only. The step and the hit tests allocate nothing (the hit lists keep their room).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Bullet/BulletData.h"
#include "BaseLib/Utils/Effect.h"
#include "Game/Data/AttributeType.h"
#include "Game/Unit/UnitBase.h"
#include "engine/Routines/Task.h"

namespace engine {
class TrailRenderer;
}

namespace Game {

class DamageReport;
class FighterDataBase;
class FighterUnit;
class Monster;
class TargetPosLinearTrajectory;
class TrajectoryBase;
struct DamageEntry;

class BulletBase : public UnitBase {
public:
    static constexpr float BulletRadius = 0.2f;
    static constexpr float kAttackDoorRate = 1.3f;
    static constexpr float kDoubleDoorOffset = 0.3f;
    static constexpr int kEffectMilliseconds = 2000;

    // The path hit test of the follow trajectory: true when the movement must end.
    using HitUnitDelegate = std::function<bool(engine::Vector3)>;

    BulletBase() : UnitBase(Game::UnitType::Bullet) { _hitBackUnits.reserve(4); }

    // The bullet factory: the kind that fits the record's skill (BulletKinds: by its BulletType, or
    // the choice for its skill id), or nullptr. A BulletType outside 1 to 8 logs "undefined bullet".
    static std::shared_ptr<BulletBase> CreateBullet(const std::shared_ptr<UnitDataBase>& data);
    // The class CreateBullet makes for a record (0 for none): a parked bullet of that kind and model
    // serves the record as well as a new one.
    static int32_t KindOf(const UnitDataBase& data);
    // The same for a bullet record (every birth asks it): no cast.
    static int32_t KindOf(const Game::BulletData& data);
    static bool HasFactory();
    // The name of a bullet's node once it is set up: "bullet_<uid>".
    static std::string NodeName(int64_t uid);
    // Replaces the kind selection (tests install stand-in bullets with it); empty restores it.
    using Factory = std::function<std::shared_ptr<BulletBase>(const std::shared_ptr<BulletData>& data)>;
    static void SetFactory(Factory factory);

    Game::BulletData* GetBulletData() const { return m_bulletData.get(); }
    TrajectoryBase* Trajectory() const { return m_trajectory; }
    const std::vector<FighterUnit*>& AttackIgnoredList() const { return _attackIgnoredList; }
    bool HasEntryAttackDoor() const { return m_hasEntryAttackDoor; }
    void SetHasEntryAttackDoor(bool value) { m_hasEntryAttackDoor = value; }
    bool InScaling() const { return _inScaling; }
    // The last sampled point of the path.
    engine::Vector3 FramePos() const { return _framePos; }
    // The seconds of the base's steps (OnUpdate, each counted after it ran) since the bullet last
    // took the stage (OnAddToStage of the base).
    float FlownTime() const { return m_flownTime; }

    // ---- the bullet's own operations
    // The spacing of the hit samples along the path (the same for every kind).
    float SampleDis() const { return 0.2f; }
    // Tests `pos` for hits and deals them; true when this step's sampling must stop (the bullet is
    // usually gone then).
    virtual bool CheckBulletHit(engine::Vector3 /*pos*/) { return false; }
    // The range within which a monster must be found (FindRangeMonsters, any range type) for
    // CheckBulletHit at a point to do anything at all; negative when a sample may act without one.
    // Samples with no monster that near are then not asked one by one. A kind sets it when it
    // takes the stage; a parked bullet has none.
    float QuietSampleRange() const { return m_quietSampleRange; }
    virtual engine::Vector3 GetTargetPos();
    // The destroy effect, then the battle manager removes and disposes the bullet; nothing once the
    // bullet is gone.
    virtual void RemoveBullet();
    // The trajectory reached its end.
    virtual void OnBulletMoveEnd() { RemoveBullet(); }
    // One hit on one unit; the report, or nullptr (no data, no target, attacker gone).
    virtual DamageReport* DoBulletDamage(FighterUnit* target, const DamageEntry* damageEntry);
    // The bullet's damage factor for `target`: 1.3 after the attack door, else 1.
    virtual float GetExtraAttackRateAdd(FighterUnit* target);

    // A hit at a point by the skill's damage type; false without data or skill, and for a circle
    // that reaches no monster.
    bool DoBulletDamageAt(engine::Vector3 pos);
    void PlayHitEffect();
    void PlayHitAudio();
    void AddDestroyEffect();
    // Appends `unit` (none ignored) to the hit list; a unit hit twice stands in it twice.
    void AddAttackIgnoredTarget(FighterUnit* unit);
    // The attacker's BulletTime x (1 + BulletTimeRate) for this skill: the lifetime of the kinds
    // that have one.
    float GetBulletTime() const;
    bool AttackerValid() const;
    // The attacker while it exists.
    std::shared_ptr<FighterUnit> AttackerPtr() const { return m_attacker.lock(); }
    void EntryAttackDoor();
    void EntryDoubleDoor();
    bool CheckOutRange(engine::Vector3 /*pos*/) const { return false; }
    // A diagnostic marker: a small sphere at `pos` for one second of engine time.
    static void AddDebugBullet(engine::Vector3 pos);

    // The skill's attribute (SkillData::GetSkillAttribute); 0 without a skill.
    float S(AttributeType type) const;
    // The attacker's attribute for this bullet's skill; 0 without an attacker.
    float G(AttributeType type) const;

    // While one lives, the births of a volley (an action firing several bullets of one skill from one
    // attacker at once, nothing between them changing an attribute) read each attribute VolleyG asks
    // for once: the first birth reads it, the others of the volley take its value. A scope made
    // inside another starts a volley of its own.
    class VolleyScope {
    public:
        VolleyScope();
        ~VolleyScope();
        VolleyScope(const VolleyScope&) = delete;
        VolleyScope& operator=(const VolleyScope&) = delete;

    private:
        bool m_outer;
    };
    // G, read once for the volley being fired (see VolleyScope); G outside one.
    float VolleyG(AttributeType type) const;

    // Hints for the battle's walk, in two stages so that no hint waits for a line still on its way.
    // PrefetchStep, two bullets ahead: the lines this one's step reads first (its header, its own
    // fields, the kind's trajectory right after them) start coming from memory. PrefetchNode, one
    // bullet ahead (its own lines are there by then): the node the step moves and the block that
    // tells whether the node lives; addresses only, never read through (a stale one fetches a
    // useless line). Neither changes anything.
    void PrefetchStep() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&m_bulletData);
        __builtin_prefetch(&m_trajectory);
        __builtin_prefetch(reinterpret_cast<const char*>(this) + sizeof(BulletBase));
        __builtin_prefetch(reinterpret_cast<const char*>(this) + sizeof(BulletBase) + 64);
    }
    void PrefetchNode() const {
        __builtin_prefetch(m_nodeLifeHint);
        if (const char* node = reinterpret_cast<const char*>(UnitTransform.Raw())) {
            __builtin_prefetch(node + 48);   // the flags and local values a move writes
            __builtin_prefetch(node + 192);  // the children the dirty walk visits
        }
    }

    int32_t Kind() const { return m_kind; }
    // The record's ModelRes the bullet's model was made for.
    const std::string& ModelRes() const { return m_modelRes; }

    const std::string& GetUnitModelPath(const std::string& modelName) override;
    void OnUnitModelLoaded() override;
    void OnPark() override;
    void OnInitialize() override;
    void OnAddToStage() override;
    void OnUpdate(float deltaTime) override;
    void OnDispose() override;
    // A bullet has no sorting order to keep as it moves; no kind has one (its own step moves it
    // without asking).
    void SortUnitOrderLayer() final {}

protected:
    // The kind's trajectory (a member of the kind), set before the base's OnAddToStage runs.
    void SetTrajectory(TrajectoryBase* trajectory);
    // The callbacks every kind connects: end of movement and new position.
    void ConnectTrajectory(TrajectoryBase& trajectory);
    // The monsters within `range` of `pos` (range type Circle, without exclusions), last-listed
    // first, into the bullet's own buffer; false when none. Valid until the next query.
    bool FindMonstersAround(engine::Vector3 pos, float range);
    const std::vector<Monster*>& Found() const { return m_found; }

    std::shared_ptr<Game::BulletData> m_bulletData;
    float m_quietSampleRange = -1.0f;
    std::weak_ptr<FighterUnit> m_attacker;
    FighterUnit* m_attackerRaw = nullptr;  // m_attacker's unit; read only while m_attacker lives
    std::vector<FighterUnit*> _attackIgnoredList;
    engine::Vector3 _framePos;
    bool _inScaling = false;

private:
    engine::Task<> AttackDoorPulse();
    static engine::Task<> ShowEffectFor(std::shared_ptr<BaseLib::Effect> effect);
    void PlayEffect(const std::string& name);
    void Hold(FighterUnit* unit);

    void ShowRevivedModel();
    // SetPos of a bullet: its sorting has nothing to do, so no dispatch for it.
    void MoveTo(engine::Vector3 pos) {
        if (engine::Transform* t = UnitTransform.Get()) t->SetLocalPosition(pos);
    }
    // The step proper of OnUpdate (which then counts the flown time).
    [[gnu::always_inline]] void Fly(float deltaTime);
    // AttackerValid, inline for the step of every bullet.
    bool AttackerLives() const;
    // The attacker's record while the attacker exists (G and VolleyG read it), else nullptr.
    const FighterDataBase* AttackerData() const;

    TrajectoryBase* m_trajectory = nullptr;
    // m_trajectory when it is exactly a straight flight (most bullets): stepped without dispatch.
    TargetPosLinearTrajectory* m_linearFlight = nullptr;
    const void* m_nodeLifeHint = nullptr;  // UnitTransform's life block, for PrefetchNode only
    int32_t m_kind = 0;
    std::string m_modelRes;
    std::vector<engine::Ref<engine::TrailRenderer>> m_trails;  // of the model, looked up once
    bool m_trailsFound = false;
    bool m_showPending = false;  // a revived bullet shows its model from its first later step
    float m_bornAt = 0;
    float m_flownTime = 0;
    bool m_hasEntryAttackDoor = false;
    std::vector<FighterUnit*> _hitBackUnits;
    std::vector<std::shared_ptr<void>> m_held;  // the hit units, kept alive while the bullet flies
    std::vector<Monster*> m_found;
    const TrajectoryBase* m_connected = nullptr;  // the trajectory ConnectTrajectory last connected
    uint32_t m_connectedSets = 0;                 // its ActionSets() just after
};

}  // namespace Game
