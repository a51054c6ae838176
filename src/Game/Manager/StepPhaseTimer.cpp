/*
 * Turns phases into report labels and clears the accumulated times.
 */
#include "Game/Manager/StepPhaseTimer.h"

namespace Game {

const char* StepPhaseTimer::Name(Phase phase) {
    switch (phase) {
        case Release: return "releases";
        case MonsterCreation: return "monster creation";
        case Monsters: return "monsters";
        case Heroes: return "heroes";
        case Bullets: return "bullets";
        case Effects: return "effects";
        case Behaviour: return "behaviour trees";
        case DoorsAndMap: return "doors and map";
        default: return "?";
    }
}

// The enabled flag and m_last stay as they are, so Start must run before the next Lap.
void StepPhaseTimer::Reset() {
    m_steps = 0;
    m_totals.fill(Clock::duration::zero());
}

}  // namespace Game
