// The unit of a hero in the column on the left of the lane (the player's own role hero, row 2001,
// included). On top of the fighter it has: the weapon node "WeaponNode" that turns towards targets
// (for heroes whose record asks for it), the target search by the record's search type, the
// cool-down ring of the first skill (the model "Model/skillCd.prefab", for heroes with skills that
// are not the role hero), a short flash when hit, the merge hints over the weapon and the tweened
// moves with which the host lays out the column. Its model is "Hero/<ModelRes>.prefab"; it leaves
// the battle through the battle manager's RemoveHero.
//
// The flash, the ring's set-up and the merge hints are routines of the hero's own scope (or, for
// the ring's load, the battle's, with the hero held weakly): they end when the hero is disposed. A
// missing ring model leaves the hero without a ring (logged); a zero cool-down shows a full ring.
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Game/Data/HeroData.h"
#include "Game/Unit/FighterUnit.h"

namespace engine {
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace Game {

class Hero : public FighterUnit {
public:
    static constexpr int32_t kRoleHeroCfgId = 2001;

    Hero() : FighterUnit(Game::UnitType::Hero) {}

    Game::HeroData* GetHeroData() const { return dynamic_cast<Game::HeroData*>(FighterData()); }
    bool IsRoleHero() const;

    const std::string& GetUnitModelPath(const std::string& modelName) override;
    void RemoveByDeath() override;
    // The weapon node's local rotation (identity without one).
    engine::Quaternion Rotation() const override;
    // Turns the weapon (only for a record with NeedRot): to the yaw of `rotation`, snapped by the
    // record's range type (Height: 0 or 180, Width: 90 or -90); identity straightens it.
    void SetRotation(engine::Quaternion rotation) override;
    // The child "Attack" below the weapon node, else the model, else Pos().
    engine::Vector3 GetAttackPoint() override;
    // By the record's search type: 1 the nearest monster in range, 2 a random one, else none;
    // `list` are fighters to leave out. The role hero takes the last monster of the found one's
    // group.
    FighterUnit* SearchAttackTarget(const std::vector<FighterUnit*>* list) override;
    // The fighter's hit, then the flash when it hurt.
    void DoDamage(DamageReport* report, FighterUnit* attacker) override;
    // Tweens the node to `pos` (battle space) over `time` seconds; the body's draw order follows z.
    void DoMove(engine::Vector3 pos, float time);

    // Merge hints: the tip effect over the weapon for the hero of that kind and level (nothing at
    // level 4), the arrow beside it.
    void SetMergeTipsEffectActive(int32_t cfgId, int32_t mergeLv, bool active);
    void SetMergeArrowEffectActive(bool active);

    // ---- parts, for the battle's readers
    engine::Transform* WeaponNode() const { return _weaponParent.Get(); }
    engine::GameObject* SkillCdRing() const { return _skillCd.Get(); }
    bool IsPlayingHitEffect() const { return _isPlayEffect; }
    engine::SpriteRenderer* BodySprite() const { return _spriteRenderer.Get(); }

    void OnInitialize() override;
    void OnUpdate(float deltaTime) override;
    void OnDispose() override;

private:
    static engine::Task<> InitSkillCd(std::weak_ptr<UnitBase> self);
    engine::Task<> PlayHitEffect();
    engine::Task<> ShowWhenReady(std::shared_ptr<BaseLib::Effect> effect, bool active);
    engine::Task<> ShowArrow();
    void SetFillPhase(float value);

    Game::HeroData* _heroData = nullptr;
    engine::Ref<engine::Transform> _weaponParent;
    engine::Ref<engine::Transform> _fbx;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::MeshRenderer> _skeletonMesh;
    engine::Ref<engine::GameObject> _skillCd;
    engine::Ref<engine::SpriteRenderer> _spCdProgress;
    bool _isPlayEffect = false;
    bool m_weaponAttackLookedUp = false;
    std::shared_ptr<BaseLib::Effect> _mergeTipsEffect;
    std::shared_ptr<BaseLib::Effect> _mergeArrowEffect;
};

}  // namespace Game
