// The beam cast (SkillType Laser): a beam from the attacker's attack point straight down the lane
// (+x), 12 long and half a unit wide and high, that stops at the nearest monster in its band and
// damages it at every damage trigger. With the attacker's LaserThrough above 0 the beam passes
// through: it is drawn 11 long and damages every monster in the band. Each step the beam follows:
// length L = 11, or the distance from the attack point to the nearest monster's nearest hit point
// less 0.8 (less 2.5 for the monster kind 1010), never below 0; the impact effect sits L ahead of
// the attack point.
//
// The beam, its impact effect and its collider (a box on a node "laserCollider" below the attacker)
// are built over the first frames in the action's scope; until the collider exists the beam has no
// targets. A cast that ends earlier stops the build, and whatever was built goes with the action.
//
// The targets of a step are known weakly: a damage trigger at the start of the next step hits only
// those still alive.
//
// Main thread only. The step allocates nothing once its lists have room.
#pragma once

#include <memory>
#include <vector>

#include "Game/Skill/SkillActionBase.h"
#include "engine/Core/Object.h"
#include "engine/Routines/Task.h"

namespace engine {
class BoxCollider;
}

namespace Game {

class LaserSampleSkillAction : public SkillActionBase {
public:
    static constexpr float kBeamLength = 11;
    static constexpr int32_t kLongReachMonster = 1010;

    explicit LaserSampleSkillAction(std::shared_ptr<Game::SkillData> data);

    // The beam's length from the nearest hit distance `d` of a monster of kind `cfgId`.
    static float BeamLength(float d, int32_t cfgId);
    float Length() const { return m_length; }
    size_t TargetCount() const { return _targets.size(); }
    engine::BoxCollider* Collider() const { return _collider.Get(); }
    BaseLib::Effect* LaserEffect() const { return _laserEffect.get(); }
    BaseLib::Effect* LaserHitEffect() const { return _laserHitEffect.get(); }

    void OnInitialize() override;
    void OnUpdate(float deltaTime) override;
    void OnDamageTrigger() override;
    void OnDispose() override;

private:
    engine::Task<> AddEffect();

    std::shared_ptr<BaseLib::Effect> _laserEffect;
    std::shared_ptr<BaseLib::Effect> _laserHitEffect;
    engine::Ref<engine::BoxCollider> _collider;
    std::vector<std::weak_ptr<FighterUnit>> _targets;
    std::vector<FighterUnit*> m_touching;  // scratch of the step
    float m_length = kBeamLength;
};

}  // namespace Game
