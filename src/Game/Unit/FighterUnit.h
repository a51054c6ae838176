// The common unit of everything that fights: heroes, monsters and the wall. On top of the unit base
// it binds the parts of its model by name (body and shield colliders, hit points, attack point, buff
// anchors, skeleton), keeps the fighter's running skill actions, buff actions and named effects, and
// is the one place where hit points change through combat: CastDamage (attacker side) turns a hit
// into a damage report with the attacker's record, DoDamage (target side) applies it.
//
// Child look-ups are by name, depth first below the unit node, the node itself included.
//
// Behaviour: a fighter whose record names a behaviour resource gets a tree of the battle's
// behaviour manager (disabled until its asset "Behaviour/<name>.asset" has loaded, then ticked by
// every battle step) and the shared record its tasks work on (BehaviourData). The tree is destroyed
// when the fighter is disposed, also from inside the tree's own tick (the runtime finishes that
// tick without it); the shared record lives as long as the fighter object. A tree that does not
// load leaves the fighter without behaviour; it still steps its skills, buffs and text.
//
// Ownership: the fighter's record is kept (shared) from the first use on and stays readable after
// dispose. Skill and buff actions are owned by the fighter's lists; an action removed while it runs
// (it ended itself) is handed to the battle manager's release list and freed at the start of the
// next battle step, never under its own feet.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BaseLib/Utils/Effect.h"
#include "Game/Common/OrderedMap.h"
#include "Game/Data/DamageEntry.h"
#include "Game/Data/FighterDataBase.h"
#include "Game/Unit/UnitBase.h"
#include "engine/BehaviourTree/IBehaviourOwner.h"
#include "engine/Support/SmallObjectPool.h"

namespace engine {
class Collider;
namespace bt {
class BehaviourTree;
class BehaviourTreeAsset;
}  // namespace bt
class SphereCollider;
class SkeletonAnimation;
}  // namespace engine

namespace Game {

class BuffActionBase;
class BuffData;
class FighterBehaviourData;
class WorldText;
class DamageReport;
class SkillActionBase;
class SkillData;
struct BuffDef;

class FighterUnit : public UnitBase, public engine::bt::IBehaviourOwner {
public:
    explicit FighterUnit(Game::UnitType type);
    ~FighterUnit() override;

    // ---- record and state
    // Read by every condition and action of every tick: once found, the record is kept, so the
    // answer is a load.
    FighterDataBase* FighterData() const { return _fighterData ? _fighterData.get() : FindFighterData(); }
    std::shared_ptr<FighterDataBase> FighterDataPtr() const;
    // The speed of the current attack animation (the behaviour data's AttackTimeScale); 1 until a
    // cast sets it. A fighter without behaviour keeps the value set here.
    virtual float AttackTimeScale() const;
    void SetAttackTimeScale(float scale);

    // ---- behaviour
    // The record the fighter's tree shares with its tasks; nullptr for a fighter without behaviour.
    Game::FighterBehaviourData* BehaviourData() const { return m_behaviourData.get(); }
    // The fighter's tree; nullptr without behaviour, before set-up and after dispose.
    engine::bt::BehaviourTree* BehaviourTree() const;
    std::string_view BehaviourOwnerName() const override;
    // The shared record, the fighter's record and the body collider (each monster's tick reads them).
    void PrefetchForTick() const override;

    // Takes the fighter out of the battle after it died; nothing in the base.
    virtual void RemoveByDeath() {}
    // The target this fighter would attack, or nullptr; none in the base.
    virtual FighterUnit* SearchAttackTarget(const std::vector<FighterUnit*>* list);
    // CurHp <= 0 (a fighter without record counts as dead). Asked many times per fighter and tick,
    // hence inline and not virtual.
    bool IsDeath() const {
        const FighterDataBase* data = FighterData();
        return !data || data->CurHp <= 0;
    }
    virtual void DoDamage(DamageReport* report, FighterUnit* attacker);
    // World position the fighter attacks from: the child "Attack", else the model, else Pos().
    virtual engine::Vector3 GetAttackPoint();
    // The point of the fighter's body nearest to `pos`: `pos` itself inside the shield, Pos()
    // without hit points, else the nearest hit point (the earlier one on equal distances).
    virtual engine::Vector3 GetNearestHitPoint(engine::Vector3 pos);
    engine::Vector3 GetNearestHitPoint() { return GetNearestHitPoint(engine::Vector3::Zero()); }
    engine::Vector3 GetNearestHitPoint(FighterUnit* unit);
    virtual void AddBuff(Game::SkillData* skillData, FighterUnit* attacker, const BuffDef* def);

    // ---- body
    bool HasShield() const { return m_shieldCollider.Alive(); }
    // The collider of the child "Collider" (found on first use); nullptr, with the error
    // "Collider Not Found", for a model without one. Every monster's tick asks it: once found, the
    // answer is the kept reference.
    engine::Collider* GetBodyCollider() {
        if (engine::Collider* c = m_bodyCollider.Get()) return c;
        return FindBodyCollider();
    }
    // The collider found by GetBodyCollider, as a key (valid also after the collider is gone).
    const engine::Collider* BodyColliderKey() const { return m_bodyCollider.Raw(); }
    float GetBodyRadius() const { return 0.1f; }
    // `pos` lies in the bounds of the shield collider (when there is one) or of the body collider.
    bool IsInBody(engine::Vector3 pos);
    // The shield's collider, nullptr without a shield.
    engine::SphereCollider* ShieldCollider() const { return m_shieldCollider.Get(); }
    // The nodes of the hit points GetNearestHitPoint chooses from, in its order (dead ones included).
    std::span<const engine::Ref<engine::Transform>> HitTransforms() const { return _hitsTransform; }
    // Appends the world positions of the hit points GetNearestHitPoint chooses from, in its order.
    void AppendHitPoints(std::vector<engine::Vector3>& out) const;

    // ---- placement and animation
    void Move(engine::Vector3 moveStep) { SetPos(Pos() + moveStep); }
    void MoveTo(engine::Vector3 targetPos) { SetPos(targetPos); }
    // Plays `anim` on track 0 (looped for "move" and "idle"; a hero's "idle" and "attack" get its
    // skin suffix); the duration in seconds at that speed, 0 without skeleton or name.
    float PlayAction(const std::string& anim, float timeScale);
    float GetActionTime(std::string_view anim) const;
    void PauseAction();
    void ResumeAction();
    engine::Transform* GetHpTransform();
    engine::Vector3 GetDamagePosition();
    void ShowEffect(bool active);
    // The animation PlayAction plays for `anim` (a hero's "idle" and "attack" with the skin suffix);
    // `anim` itself for any other name, so the answer lives as long as the argument.
    const std::string& PlayedActionName(const std::string& anim) const;

    // ---- hit-point text (the child "hpText")
    // Shows CurHp in the short number form of the host ("0" once dead); the text is rebuilt only
    // when the value changed.
    void UpdateHpText();
    void ShowHpText(bool active);
    void SetHpTextOrder(int32_t sortingOrder);
    Game::WorldText* HpText() const;

    // ---- named effects (each at most once)
    void AddEffect(const std::string& effectName, float scaleX, float scaleY);
    engine::Transform* GetBuffTransform(const std::string& name);
    void RemoveEffect(const std::string& effectName);
    void RefreshEffect(const std::string& effectName);
    void RemoveAllEffect();
    bool HasEffect(const std::string& effectName) const { return _allEffects.Contains(effectName); }

    // ---- skills
    // The action of one cast, started at the target; nullptr when the factory has none or it ended
    // inside Start.
    std::shared_ptr<SkillActionBase> CastSkill(const std::shared_ptr<Game::SkillData>& skillData,
                                               const std::shared_ptr<FighterUnit>& target, engine::Vector3 targetPos);
    void RemoveSkill(SkillActionBase* skillAction);
    void RemoveAllSkill();
    size_t SkillActionCount() const { return _skillActions.size(); }

    // ---- buffs
    BuffActionBase* GetBuffAction(const Game::BuffData* data) const;
    BuffActionBase* GetBuffActionByID(int32_t buffId) const;
    void RemoveBuff(const Game::BuffData* data);
    void RemoveAllBuffAction();
    size_t BuffActionCount() const { return _buffActionsList.size(); }

    // ---- damage
    // A hit of this fighter on `target` (nullptr for a dead or missing target): the skill's buffs
    // first, then the damage from this fighter's record; the skill's damage total grows by the
    // hit points the hit could take.
    DamageReport* CastDamage(FighterUnit* target, const DamageEntry& damageEntry);
    int32_t AddAttackNum() { return ++_attackNum; }

    void OnInitialize() override;
    void OnUpdate(float deltaTime) override;
    void OnDispose() override;
    void OnUnitModelLoaded() override;

protected:
    engine::Transform* FindChild(std::string_view name) const;
    // The first component T below the child `childName` (inactive ones included), or nullptr.
    template <class T>
    T* FindInChild(std::string_view childName) const {
        engine::Transform* child = FindChild(childName);
        return child ? child->gameObject()->GetComponentInChildren<T>(true) : nullptr;
    }

    engine::Ref<engine::Transform> _effectTransform;
    engine::Ref<engine::Transform> _hpTransform;
    engine::Ref<engine::Transform> _attackTransform;
    engine::PoolVector<engine::Ref<engine::Transform>> _hitsTransform;  // filled as each model arrives
    // Filled as each model arrives: from the pool, so that a wave of monsters reuses the last one's.
    OrderedMap<std::string, engine::Ref<engine::Transform>, std::hash<std::string>,
               engine::SmallPoolAllocator<std::pair<std::string, engine::Ref<engine::Transform>>>>
        _buffTransformDict;
    engine::Vector3 _colliderScale = engine::Vector3::One();
    std::string _actionName;
    float _actionSpeed = 0;
    OrderedMap<std::string, std::shared_ptr<BaseLib::Effect>> _allEffects;
    std::vector<std::shared_ptr<BuffActionBase>> _buffActionsList;
    std::vector<std::shared_ptr<SkillActionBase>> _skillActions;
    int32_t _attackNum = 0;

private:
    // The record from UnitData, kept from then on; nullptr while there is none.
    FighterDataBase* FindFighterData() const;
    engine::Collider* FindBodyCollider();
    // Makes the shared record and the (disabled) tree and starts loading its asset.
    void InitBehaviour();
    // `path` lives until the process ends (GameResPathUtils::BehaviourPathOf).
    static engine::Task<> LoadBehaviour(std::weak_ptr<UnitBase> self, const std::string& path);
    void DestroyBehaviour();

    mutable std::shared_ptr<FighterDataBase> _fighterData;
    std::unique_ptr<Game::FighterBehaviourData> m_behaviourData;
    engine::Ref<engine::bt::BehaviourTree> _behaviorTree;
    engine::Ref<Game::WorldText> _hpText;
    int64_t m_shownHp = INT64_MIN;  // the value the hit-point text shows
    std::string m_ownerName;
    mutable std::string m_idleName;    // "idle" with a hero's skin suffix, made on first use
    mutable std::string m_attackName;  // "attack" with a hero's skin suffix
    engine::Ref<engine::Collider> m_bodyCollider;
    engine::Ref<engine::SphereCollider> m_shieldCollider;
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    bool m_attackLookedUp = false;
    bool m_hpLookedUp = false;
    bool m_effectShown = false;
    float m_attackTimeScale = 1;
};

}  // namespace Game
