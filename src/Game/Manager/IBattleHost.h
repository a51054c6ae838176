// What the battle needs of the game around it, in one seam. The battle-run model of the game data
// implements it in the game; the scenario harness implements it for tests and the battlesim
// command. Install it with BattleManager::SetHost before Init; without one the battle answers with
// the defaults below (no pause, no freeze, no column, no sound, no quality additions, seed fixed).
//
// The battle asks the host directly for the run's state and the chapter values, and for the few
// things the battle shows or plays itself. Everything the battle reports upwards (damage numbers,
// monster and hero deaths, all monsters dead, summons, the sounds of bullets) goes through the
// listener slots of BattleManager, which the host installs right after each Init; victory and
// defeat are the host's decisions from the all-dead and hero-death slots.
//
// Called on the main thread, from inside battle steps and routines.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Game {

class IBattleHost {
public:
    virtual ~IBattleHost() = default;

    // The run's pause flag: no contact damage reaches a hero while it is set.
    virtual bool IsRunPaused() const { return false; }
    // The run's freeze booster is active: monsters do not walk.
    virtual bool HasFrozenMonster() const { return false; }
    // The uid at the head of the run's hero column, -1 when it is empty.
    virtual int64_t GetTopHeroUid() const { return -1; }
    // After each double volley or double strike (the screens show the double-attack head effect).
    virtual void ShowAttackDoubleEffect() {}
    // A sound the battle plays itself ("battle/hero_death", "battle/hero_damage"); the player id.
    virtual int64_t PlaySound(const std::string& /*name*/, bool /*isLoop*/, bool /*isMusic*/) { return 0; }
    // The monster row's MoveType (0 = plain walker); -1 when the row does not exist.
    virtual int32_t GetMonsterMoveType(int32_t /*cfgId*/) const { return 0; }
    // The global TowerQualityAdd list, indexed by hero skin level - 1 (no additions by default).
    virtual std::span<const float> TowerQualityAdd() const {
        static const float none[10] = {};
        return none;
    }
    // The short text of a number shown over a fighter (3 significant digits with a unit suffix).
    virtual std::string NormalizeInteger(int64_t number) const { return std::to_string(number); }
    // The seed of the battle's random generator, read at every Init.
    virtual uint32_t BattleSeed() const { return 20240601u; }
};

}  // namespace Game
