// The strike cast (SkillType EffectAttack): every damage trigger drops the skill's effect on the
// target and, after the skill's SkillDelayTime of battle time, deals the skill's damage there: with
// the circle damage type to every monster within the damage radius of the remembered point (even
// when the target died meanwhile), with the point type to the struck target while it lives.
//   - NeedChangeTarget > 0: every trigger switches to a target not struck yet in this cast first;
//   - a draw in [0, 1] below AttackDoubleRate: a second strike 100 ms later at a new target, with
//     the host's double-attack effect;
//   - a strike that kills: DeathAddNum (truncated) chained strikes 200 ms later, each at a newly
//     searched target not struck yet; each may chain again.
// The strike effect is removed 5 s after it appeared, whatever happens to the cast.
//
// Follow-up strikes and delayed damage are due on the engine's scaled clock (100 ms, 200 ms) and
// the battle clock (the skill delay), and run from the action's own step: nothing strikes while the
// battle does not step (a paused run), and nothing of a cast strikes after the cast ended (its skill
// time ran out, its attacker died or the battle ended). At most kMaxPending follow-ups wait at once;
// further ones are dropped, so that chains cannot grow without bound.
//
// Main thread only. The step allocates nothing; a strike allocates only its effect.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Game/Skill/CheckChangeTargetAction.h"

namespace Game {

class EffectAttackSkillAction : public CheckChangeTargetAction {
public:
    static constexpr size_t kMaxPending = 16;
    static constexpr int kDoubleStrikeMs = 100;
    static constexpr int kChainMs = 200;
    static constexpr int kEffectLifeMs = 5000;

    using CheckChangeTargetAction::CheckChangeTargetAction;

    // One strike at the current target (nothing when it is missing or dead).
    void AddDamageEffect();
    // Removes the effect from the battle after 5 s of scaled engine time.
    static void DisposeEffect(std::shared_ptr<BaseLib::Effect> effect);
    size_t PendingCount() const { return m_pendingCount; }

    void OnDamageTrigger() override;
    void DoSkillDamage(FighterUnit* target) override;
    void OnUpdate(float deltaTime) override;
    void OnDispose() override;

private:
    enum class Kind : uint8_t { Double, Chain, Damage };
    struct Pending {
        Kind kind = Kind::Damage;
        double due = 0;  // scaled engine time (Double, Chain) or battle time (Damage)
        int32_t count = 0;
        engine::Vector3 point;
        std::weak_ptr<FighterUnit> target;
    };
    void Schedule(Pending pending);
    void RunPending();
    // The damage of one strike at `point` on `target`, then its chain.
    void Strike(engine::Vector3 point, const std::weak_ptr<FighterUnit>& target);

    bool _isTargetDeath = false;
    std::array<Pending, kMaxPending> m_pending{};
    size_t m_pendingCount = 0;
};

}  // namespace Game
