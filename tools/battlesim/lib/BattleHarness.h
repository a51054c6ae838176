// The battle harness: plays the battle-run model's part around the battle manager for one
// scenario (Scenario.h), headless. It is the battle host (IBattleHost) of the run, and
//   - Begin: BattleManager::Init, the listener slots (damage, hero death, monster dead, all dead,
//     summon, play and stop sound), the heroes added (each awaited) and laid out in the column at
//     x = -5.5, rows 1.3 apart along z, then EnableBehaviour;
//   - Step: the due actions, one wave entry every 2 s of battle time (members at (6.5, 0), the
//     leader at (6.5, height), the reversed uid list as one group), Update(0.02) unless the run is
//     paused, the stand-in removal of the dead, then one engine frame of 0.02 s;
//   - the doors and the volley and bullet choices the scenario names (Scenario.h);
//   - victory when all monsters are dead and the wave list is empty, defeat when no hero is left;
//   - End: the engine's time scale back to 1, Dispose, and the check that nothing is left (units,
//     routines, tweens, pooled models, effects, held damage reports).
// Before Begin's Init the models of the scenario are built once and given back, so that every
// battle of a process sees them come at once (the resource manager keeps a template from its first
// construction on) and two runs of one scenario give one log, first battle or not.
// Every event goes to the event log (EventLog.h): damage reports with amount, type and rounded
// position, monster and hero deaths, all dead, summons, sounds, pauses, boosters, victory, defeat.
// Uids are logged counted from the battle's first one (they run on across battles), so the logs of
// two runs compare line by line.
//
// StartUp brings up, once per process, what a battle needs around it over a built content folder:
// the battle's component types, the content packages (behind a one-frame fixed-latency loader, so
// runs are repeatable), the "Skill" and "Buff" tables and the skill resource records. ShutDown
// resets all of that (tests run it between cases).
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Game/Manager/IBattleHost.h"
#include "tools/battlesim/lib/EventLog.h"
#include "tools/battlesim/lib/FixedLatencyLoader.h"
#include "tools/battlesim/lib/Scenario.h"

namespace Game {
class Hero;
class DamageReport;
}  // namespace Game

namespace battlesim {

class BattleHarness final : public Game::IBattleHost {
public:
    static constexpr float kStep = 0.02f;
    static constexpr float kWaveInterval = 2.0f;
    static constexpr float kColumnX = -5.5f;
    static constexpr float kRowSpacing = 1.3f;
    static constexpr float kSpawnX = 6.5f;

    enum class Outcome { Running, Victory, Defeat, Disposed, TimedOut, Failed };

    // False, with the reason, when the content cannot be brought up.
    static bool StartUp(const std::string& contentFolder, std::string& error);
    static void ShutDown();
    static bool IsStartedUp();
    // The loader of the run (for stand-in assets in tests); nullptr before StartUp.
    static FixedLatencyLoader* Loader();

    explicit BattleHarness(Scenario scenario);
    ~BattleHarness() override;
    BattleHarness(const BattleHarness&) = delete;
    BattleHarness& operator=(const BattleHarness&) = delete;

    // Runs Begin, steps until an outcome or maxSeconds, then End. The outcome.
    Outcome Run();
    bool Begin();
    void Step();
    // Steps while running, at most `seconds` of run time.
    void StepFor(float seconds);
    // Disposes the battle (unless it was disposed already) and checks what is left.
    void End();

    Outcome GetOutcome() const { return m_outcome; }
    static const char* OutcomeName(Outcome outcome);
    bool Finished() const { return m_outcome != Outcome::Running; }
    float RunTime() const { return m_runTime; }
    int64_t Steps() const { return m_steps; }
    EventLog& Log() { return m_log; }
    const Scenario& GetScenario() const { return m_scenario; }
    // After End: nothing was left running; otherwise CleanReport says what was.
    bool Clean() const { return m_clean; }
    const std::string& CleanReport() const { return m_cleanReport; }
    const std::vector<int64_t>& HeroColumn() const { return m_column; }
    int32_t WavesLeft() const { return static_cast<int32_t>(m_scenario.waves.size() - m_nextWave); }

    // The battle-run model's operations the scenario uses.
    int64_t AddMonster(int32_t id, float hpRate, float posX, float posY);
    void SpawnWave();
    void SummonMonster(float hpRate, float posX);
    void Pause();
    void ResumeRun();
    void Freeze(float seconds);
    void RapidFire();
    void Dispose();

    // IBattleHost
    bool IsRunPaused() const override { return m_paused; }
    bool HasFrozenMonster() const override;
    int64_t GetTopHeroUid() const override { return m_column.empty() ? -1 : m_column.front(); }
    void ShowAttackDoubleEffect() override;
    int64_t PlaySound(const std::string& name, bool isLoop, bool isMusic) override;
    int32_t GetMonsterMoveType(int32_t cfgId) const override;
    std::span<const float> TowerQualityAdd() const override { return m_scenario.towerQualityAdd; }
    uint32_t BattleSeed() const override { return m_scenario.seed; }

private:
    void WarmUp();
    void InstallSlots();
    void InstallSkillActions();
    void InstallBulletKinds();
    bool AddHeroes();
    void LayOutColumn();
    void RunActions();
    void RunAction(const Scenario::Action& action);
    void Attack(const Scenario::Action& action);
    Game::Hero* ColumnHero(int32_t index) const;
    void RemoveDead();
    void OnDamage(Game::DamageReport* report, float x, float y, float z);
    void CheckClean();

    Scenario m_scenario;
    EventLog m_log;
    Outcome m_outcome = Outcome::Running;
    std::vector<int64_t> m_column;
    std::vector<float> m_nextActionAt;
    size_t m_nextWave = 0;
    float m_nextWaveAt = 0;
    float m_runTime = 0;
    int64_t m_steps = 0;
    bool m_paused = false;
    bool m_begun = false;
    bool m_disposed = false;
    float m_frozenUntil = -1;
    float m_rapidFireUntil = -1;
    int64_t m_soundIds = 0;
    int64_t m_uidBase = 0;  // the log names uids from the battle's first one, so runs compare
    bool m_installedSkillActions = false;
    bool m_installedBulletKinds = false;
    bool m_clean = false;
    std::string m_cleanReport;
    size_t m_baseFired = 0;
    size_t m_baseWaits = 0;
    int m_baseTweens = 0;
};

}  // namespace battlesim
