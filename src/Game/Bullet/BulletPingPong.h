// The ping-pong bullet of bullet type 5: legs of 20 along its direction of flight, a new leg at
// every rebound, off a monster (not the one it last rebounded from), off a hero it flies back into
// (not the one it last rebounded from), or off the ground (below z -0.5) while heading down. It is removed at its 6th rebound (a bullet rebounds at most 5
// times), on a shielded monster, at the end of a leg or of its lifetime (GetBulletTime).
//   - Off a monster the direction flips across the unit's side: along z when the unit lies mostly
//     along z (45 to 135 degrees from the bullet), else along x; a boss counts as lying straight
//     ahead. Off a hero x flips, off the ground z.
//   - Each rebound off a monster costs 40 % of the damage (x 0.6 per rebound) unless the attacker
//     has DamageKeep.
//   - With SplitBullet the first rebound off a monster also fires two bullets of the same skill,
//     5 to either side along z of the new leg's end, which never split again.
// A rebound without a direction of flight (a bullet aimed at its own birth point) ends the bullet.
#pragma once

#include <cstdint>

#include "Game/Bullet/BulletBase.h"
#include "Game/Bullet/Trajectory/TargetPosLinearTrajectory.h"

namespace Game {

class BulletPingPong : public BulletBase {
public:
    enum class HitType : int32_t { Hero = 0, Ground = 1, Monster = 2 };

    static constexpr float kLeg = 20;
    static constexpr int32_t kRemoveAtRebound = 6;
    static constexpr float kDecay = 0.6f;
    static constexpr float kSplitOffset = 5;

    void OnAddToStage() override;
    void OnUpdate(float deltaTime) override;
    bool CheckBulletHit(engine::Vector3 pos) override;
    engine::Vector3 GetTargetPos() override;
    float GetExtraAttackRateAdd(FighterUnit* target) override;
    void Rebound(HitType hitType, engine::Vector3 unitPos = engine::Vector3::Zero());

    engine::Vector3 Forward() const { return _forward; }
    int32_t ReboundTimes() const { return _reboundTimes; }
    bool HasSplit() const { return _hasSplit; }

protected:
    TargetPosLinearTrajectory m_linear;
    engine::Vector3 _forward;
    float _bulletTime = 0;
    int32_t _reboundTimes = 0;
    bool _hasSplit = false;

private:
    void Split(FighterUnit* monster);
};

}  // namespace Game
