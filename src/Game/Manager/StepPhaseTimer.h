// Where the time of a battle step goes: the battle manager laps this timer between the phases of
// its step (the last step's releases, monster creation, monsters, heroes, bullets, effects,
// behaviour trees, doors and map), and a benchmark reads the totals. It is compiled in but off: while off, each lap is one branch on a
// flag and no clock is read; a benchmark turns it on for its measured run.
//
// Only the outermost step is timed (a step called from inside a step is part of the phase that
// called it). Main thread only; nothing here allocates.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace Game {

class StepPhaseTimer {
public:
    enum Phase : uint8_t {
        Release,
        MonsterCreation,
        Monsters,
        Heroes,
        Bullets,
        Effects,
        Behaviour,
        DoorsAndMap,
        kPhaseCount
    };
    // The phase's name as a report prints it.
    static const char* Name(Phase phase);

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool Enabled() const { return m_enabled; }
    // Zeroes the totals and the step count.
    void Reset();

    // At the start of a step: the first phase starts now.
    void Start() {
        if (!m_enabled) return;
        m_last = Clock::now();
        ++m_steps;
    }
    // The phase that ran since the last Start or Lap ends now.
    void Lap(Phase phase) {
        if (!m_enabled) return;
        const Clock::time_point now = Clock::now();
        m_totals[phase] += now - m_last;
        m_last = now;
    }

    // The total time of a phase over the timed steps, in seconds.
    double Seconds(Phase phase) const { return std::chrono::duration<double>(m_totals[phase]).count(); }
    int64_t Steps() const { return m_steps; }

private:
    using Clock = std::chrono::steady_clock;
    bool m_enabled = false;
    int64_t m_steps = 0;
    Clock::time_point m_last{};
    std::array<Clock::duration, kPhaseCount> m_totals{};
};

}  // namespace Game
