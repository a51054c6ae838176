// The breath cast (SkillType IceFire): for the whole cast it holds BulletSalvoNum + 1 effects of
// the skill (scaled by BulletScale + 1) at the attacker's attack point, fanned about the vertical
// axis 15 degrees apart around the attacker's facing (one: straight ahead; two: -15 and 0; three:
// -15, 0, 15; four: -22.5, -7.5, 7.5, 22.5), and plays the fire sound in a loop. At every damage
// trigger each monster inside the collider of an effect is hit (one inside two colliders twice).
// Until an effect with a collider has loaded, a damage trigger does nothing, not even count: a
// cast whose effects have no collider deals no damage at all.
//
// The effects load one after another in the action's scope: the set-up stops when the action is
// disposed or an effect fails to load (or is disposed) before it is there, and the effect it waits
// for goes with the action. Dispose stops the sound and removes every effect.
//
// Main thread only. The step allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Game/Skill/SkillActionBase.h"
#include "engine/Core/Object.h"
#include "engine/Routines/Task.h"

namespace engine {
class Collider;
}

namespace Game {

class IceFireSkillAction : public SkillActionBase {
public:
    static constexpr float kFanDegrees = 15;

    using SkillActionBase::SkillActionBase;

    void AddFireAudio();
    void CancelFireAudio();
    // The fan angle of effect `i` of `count`, in degrees about the vertical axis.
    static float FanAngle(size_t i, size_t count);
    const std::vector<std::shared_ptr<BaseLib::Effect>>& SkillEffects() const { return _skillEffects; }
    size_t ColliderCount() const { return _colliders.size(); }
    int64_t SoundPlayerId() const { return _soundPlayerId; }

    void OnInitialize() override;
    void AddSkillEffect() override;
    void OnUpdate(float deltaTime) override;
    void OnDamageTrigger() override;
    void OnDispose() override;

private:
    engine::Task<> LoadEffects();

    std::vector<engine::Ref<engine::Collider>> _colliders;
    std::vector<std::shared_ptr<BaseLib::Effect>> _skillEffects;
    std::shared_ptr<BaseLib::Effect> m_loading;  // the effect the set-up waits for
    std::vector<FighterUnit*> m_found;           // scratch of the damage trigger
    float _bulletScale = 1;
    int64_t _soundPlayerId = 0;
};

}  // namespace Game
