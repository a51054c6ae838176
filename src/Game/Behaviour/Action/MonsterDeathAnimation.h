// What a dead monster leaves behind, pure decoration played after its unit is gone: a copy of its
// node, taken when the death begins (the unit itself is removed 0.05 s of battle time later), shown
// 0.03 s of real time later, then
//   - Ordinary: after 0.1 s it shrinks to nothing over 0.3 s, a puff "FightEffect/BulletDestroyEffect"
//     shows where it died (disposed 0.5 s of real time later) and the copy goes;
//   - Split: after 0.05 s it slides 1 unit to the right over 0.5 s (sine ease-out), then the host
//     summons the split's monsters there with the dead monster's hit-point factor and the copy goes.
// The intervals are scaled game time. Each animation is a routine of the battle's scope: Dispose
// ends it and the copy goes with it (a split cut short summons nothing; the battle is over).
// A copy that goes is parked hidden under its model path and reused, placed anew, for the next
// death of that model, so deaths in steady state make no objects; Dispose destroys the parked ones.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Math/Math.h"

namespace Game {

class FighterUnit;

class MonsterDeathAnimation {
public:
    MonsterDeathAnimation() = delete;

    static void PlayOrdinary(FighterUnit& monster, engine::Vector3 pos);
    // The battle expects the summons from here on (BattleManager::ExpectSummon).
    static void PlaySplit(FighterUnit& monster, engine::Vector3 pos, float hpRate);

    // Copies in play (for leak checks).
    static int LiveCopies();
    // Copies whose animation ended, kept hidden for the next death of a monster of their model.
    static size_t ParkedCopies();
    // Destroys the parked copies (battle Dispose, after its routines have ended).
    static void ReleaseParked();

private:
    // An inactive copy of the monster's node at `pos` (a parked one of its model when there is one),
    // or nullptr without a node; `model` is set to its parking key (nullptr: destroyed at its end).
    static engine::GameObject* TakeCopy(FighterUnit& monster, engine::Vector3 pos, const std::string*& model);
};

}  // namespace Game
