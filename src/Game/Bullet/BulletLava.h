// The lava ball of bullet type 8: it rolls without bouncing again (first top uniform in [0.8, 1.2])
// and bursts into a fire patch where it first touches a monster or lands: the ball stops and hides,
// the patch (the skill's skillHitRes, on the ground at the ball's x, scaled 1 + DamageRadiusRate)
// loads, and from then on it burns for GetBulletTime() seconds of battle time, damaging every
// monster whose nearest hit point lies inside the patch's collider every 0.2 s (the remainder
// carries over). With two or more monsters inside and the attacker's LavaCritical, that tick's hits
// are critical for sure. A ball whose first monster has a shield is removed without a patch; so is
// one whose patch has no resource, fails to load or goes before its time (it would otherwise stay
// hidden for the rest of the battle). A patch without a collider burns harmlessly until its time is
// up.
#pragma once

#include <memory>
#include <vector>

#include "BaseLib/Utils/Effect.h"
#include "Game/Bullet/BulletBase.h"
#include "Game/Bullet/Trajectory/RollBallTrajectory.h"
#include "engine/Physics/Collider.h"

namespace Game {

class BulletLava : public BulletBase {
public:
    static constexpr float kDamageInterval = 0.2f;
    static constexpr float kPatchZ = -0.5f;

    BulletLava() { m_victims.reserve(8); }

    void OnAddToStage() override;
    void OnUpdate(float deltaTime) override;
    bool CheckBulletHit(engine::Vector3 pos) override;
    void OnPark() override;
    void OnDispose() override;

    void OnGroundHit();
    void CheckDamage(float deltaTime);

    bool HasHit() const { return _hasHit; }
    BaseLib::Effect* FireEffect() const { return _fireEffect.get(); }
    float FireTime() const { return _fireTime; }

private:
    engine::Task<> Burst();
    void DropPatch();

    RollBallTrajectory m_roll;
    float _fireTime = 0;
    float _damageTime = 0;
    bool _hasHit = false;
    std::shared_ptr<BaseLib::Effect> _fireEffect;
    engine::Ref<engine::Collider> _collider;
    bool m_burning = false;  // the patch has loaded
    std::vector<FighterUnit*> m_victims;
};

}  // namespace Game
