// The rolling ball of bullet type 6: it rolls and bounces towards its point (keep-jump with the
// skill's KeepJump) and hits every monster near a sample that it has not hit yet, up to its damage
// count; it is removed at that count, on a shielded monster or at the end of its lifetime
// (GetBulletTime). The two balls of the game are told apart by skill id:
//   - 1003, the big ball: first top 1 above the start, hits within 1.2, at most 5 monsters;
//   - 1005, the bouncing ball: first top uniform in [0.5, 2], hits within 0.5, 1 monster, and
//     without keep-jump it is removed at its first landing;
//   - any other skill: no bounce (it rolls at its start height), hits within 0.5, no monster.
// BulletThroughCount adds to the count. With DoubleDamage every hit is dealt once more 0.1 s of real
// time later; that second hit waits while the run is paused and is dropped when the ball, its
// attacker or the target is gone by then.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Game/Bullet/BulletBase.h"
#include "Game/Bullet/Trajectory/RollBallTrajectory.h"

namespace Game {

class Monster;

class BulletRollBall : public BulletBase {
public:
    static constexpr int32_t kBigBallSkillId = 1003;
    static constexpr int32_t kBounceBallSkillId = 1005;
    static constexpr float kSecondHitDelay = 0.1f;

    struct Profile {
        float minHeight = 0, maxHeight = 0;  // the first top above the start, drawn in this range
        int32_t maxDamageCount = 0;
        float hitRange = 0.5f;
        bool removedAtLanding = false;  // without keep-jump
    };
    static Profile ProfileOf(int32_t skillId);

    BulletRollBall() { m_candidates.reserve(8); }

    void OnAddToStage() override;
    void OnUpdate(float deltaTime) override;
    bool CheckBulletHit(engine::Vector3 pos) override;

    int32_t MaxDamageCount() const { return _maxDamageCount; }
    int32_t DamageNums() const { return _damageNums; }
    const RollBallTrajectory& Roll() const { return m_roll; }

private:
    engine::Task<> SecondHit(std::weak_ptr<FighterUnit> target);

    RollBallTrajectory m_roll;
    float _bulletTime = 0;
    int32_t _maxDamageCount = 0;
    int32_t _damageNums = 0;
    float m_hitRange = 0.5f;
    std::vector<Monster*> m_candidates;
};

}  // namespace Game
