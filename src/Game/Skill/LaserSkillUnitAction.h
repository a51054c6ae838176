// One main beam of the chained laser (LaserSkillAction): a beam from the attacker to its target,
// damaging the line between them at every trigger, and LaserCount chain beams from the target to
// further monsters anywhere in the battle (each slot keeps its monster while it lives, else draws a
// new one that no other beam of this trigger hits). With the skill's LaserHitDamage not 0 a beam
// damages every monster whose collider lies on its segment (a ray cast on the "Monster" layer),
// else only the monster at its end. A hit shows the skill's hit effect for DamageTime + 0.1 s.
// When the target is gone the beam takes the next one from its search function.
//
// Owned by its LaserSkillAction, which runs AddSkillEffect in its scope and calls OnDispose when
// it goes; the hit effect's removal is a tween targeted at this object, killed at OnDispose.
//
// Main thread only. The beam update allocates nothing; a trigger allocates nothing once the chain
// beams exist.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "BaseLib/Utils/Effect.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Routines/Task.h"

namespace Game {

class FighterUnit;
class SkillData;

class LaserSkillUnitAction {
public:
    using SearchTargetHandler = std::function<FighterUnit*()>;
    using FireAudioHandler = std::function<int64_t(bool)>;
    static constexpr float kParkX = -999;

    LaserSkillUnitAction(std::shared_ptr<Game::SkillData> skillData, std::weak_ptr<FighterUnit> attacker,
                         std::weak_ptr<FighterUnit> target);
    ~LaserSkillUnitAction();
    LaserSkillUnitAction(const LaserSkillUnitAction&) = delete;
    LaserSkillUnitAction& operator=(const LaserSkillUnitAction&) = delete;

    void SetSearchTargetHandler(SearchTargetHandler handler) { _searchTargetHandler = std::move(handler); }
    FireAudioHandler AddFireAudio;

    engine::Task<> AddSkillEffect();
    void OnUpdate(float dt);
    void OnDamageTrigger();
    void UpdateSkillEffect(BaseLib::Effect* effect, FighterUnit* fromUnit, FighterUnit* toUnit, bool isMainBeam);
    void DoTargetDamage();
    void DoLaserDamage(FighterUnit* fromUnit, FighterUnit* toUnit);
    void AddDamageEffect(FighterUnit* target);
    void CheckChangeTarget();
    void CancelLaserAudio();
    void OnDispose();

    FighterUnit* Target() const;
    BaseLib::Effect* SkillEffect() const { return _skillEffect.get(); }
    // The monster of chain slot `k`, nullptr for none.
    FighterUnit* ChainTarget(size_t k) const;
    size_t ChainBeamCount() const { return _laserEffect.size(); }

private:
    void DoSkillDamage(FighterUnit* target);
    engine::Vector3 FromPoint(FighterUnit* unit) const;

    std::weak_ptr<FighterUnit> _attacker;
    std::weak_ptr<FighterUnit> _target;
    std::shared_ptr<Game::SkillData> _skillData;
    std::shared_ptr<BaseLib::Effect> _skillEffect;
    SearchTargetHandler _searchTargetHandler;
    std::vector<std::shared_ptr<BaseLib::Effect>> _laserEffect;
    std::shared_ptr<BaseLib::Effect> _damageEffect;
    int64_t _soundPlayerId = 0;
    std::vector<std::weak_ptr<FighterUnit>> _laserCountTarget;  // by chain slot
    std::vector<FighterUnit*> m_excluded;                       // scratch of a trigger
    std::vector<FighterUnit*> m_line;                           // scratch of a line's monsters
    std::vector<engine::RaycastHit> m_hits;                     // scratch of the ray casts
    bool m_disposed = false;
};

}  // namespace Game
