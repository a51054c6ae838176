// A battle scenario for the battle harness (tools/battlesim): the heroes of the column, the monster
// kinds, the wave list the battle-run model would spawn from, the chapter values, the seed, and
// timed actions (pause, resume, freeze, rapid fire, dispose, hits). JSON:
//
//   {"name": "three waves", "seed": 7, "maxSeconds": 60, "removeDead": true,
//    "chapter": {"hpRate": 1, "attackRate": 1}, "towerQualityAdd": [0, 0.1, 0.2],
//    "heroes": [{"cfgId": 101, "model": "hero_1001", "behaviour": "HeroBehaviour", "skin": 1,
//                "attrs": {"Attack": 10, "Hp": 100}, "skills": [[1001, 0]], "invincible": false,
//                "searchType": 0, "rangeType": 0, "needRot": false, "mergeLevel": 0}],
//    "monsters": {"1001": {"model": "monster_1001", "behaviour": "MonsterBehaviour",
//                          "attrs": {"Attack": 5, "Hp": 30, "MoveSpeed": 1}, "bossType": 0,
//                          "strategyType": 0, "moveType": 0, "moveHeight": 0}},
//    "waves": [{"members": [1001, 1001], "leader": 0, "height": 0, "hpRate": 1}],
//    "summon": 1001, "doors": ["attack", "double"], "skillActions": {"1012": "gear"},
//    "bulletKinds": {"1110": "boomerang"},
//    "actions": [{"at": 1.0, "do": "attack", "hero": 0, "target": "nearest", "range": 30, "every": 0.5},
//                {"at": 3.0, "do": "pause"}, {"at": 3.5, "do": "resume"}]}
//
// Action times ("at", "every") are seconds of the run, counted in steps of 0.02 s whether or not the
// run is paused; waves and boosters follow the battle clock. Actions:
//   pause, resume, freeze ("seconds", default 3), rapidFire, dispose,
//   attack ("hero" index in the column, "target" nearest | all | random, "range", "damage": a fixed
//          amount, 0 = the hero's first skill), removeHero ("hero"), damageHero ("hero", "damage"),
//   spawn ("monster" kind at "x", "z": one monster in a group of its own, hit-point factor 1).
// A hero's "searchType" is, when left out, what the game gives: 1 for the role hero (2001), else 0.
// "doors" adds the attack and double doors after the heroes (as the battle preparation and the
// battle-start wheel do). "skillActions" makes the named bullet volley (normal, salvo, scatter, gear,
// cross) for the casts of a skill id, in place of what its bullet type selects. "bulletKinds" makes
// the named bullet (normal, sky, pingpong, rollball, navalmine, lava, tornado, drone, boomerang, mine,
// nuclear, gear, airship) for the bullets of a skill id, in place of what its bullet type selects.
// "removeDead" (default true) removes dead monsters and heroes after each step in place of their
// death behaviour; scenarios whose fighters run behaviour trees set it to false.
//
// The scenario is outside input: Parse checks every field and answers nullopt with a message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Game/Data/AttributeMap.h"

namespace battlesim {

struct Scenario {
    struct Hero {
        int32_t cfgId = 0;
        std::string model;
        std::string behaviour;
        int32_t skin = 1;
        Game::AttributeMap attrs;
        std::vector<std::pair<int32_t, int32_t>> skills;
        bool invincible = false;
        int32_t searchType = -1;  // -1: as the game sets it
        int32_t rangeType = 0;
        bool needRot = false;
        int32_t mergeLevel = 0;
    };
    struct MonsterKind {
        int32_t id = 0;
        std::string model;
        std::string behaviour;
        Game::AttributeMap attrs;
        int32_t bossType = 0;
        int32_t strategyType = 0;
        int32_t moveType = 0;
        float moveHeight = 0;
    };
    struct Wave {
        std::vector<int32_t> members;
        int32_t leader = 0;  // 0: none
        float height = 0;
        float hpRate = 1;
    };
    struct Action {
        float at = 0;
        float every = 0;  // > 0: repeats
        std::string what;
        int32_t hero = 0;
        std::string target = "nearest";
        float range = 30;
        int32_t damage = 0;
        float seconds = 3;
        int32_t monster = 0;
        float x = 0;
        float z = 0;
    };

    std::string name;
    uint32_t seed = 20240601u;
    float maxSeconds = 120;
    bool removeDead = true;
    float chapterHpRate = 1;
    float chapterAttackRate = 1;
    std::vector<float> towerQualityAdd{0, 0, 0, 0, 0};
    std::vector<Hero> heroes;
    std::vector<MonsterKind> monsters;
    std::vector<Wave> waves;
    int32_t summon = 0;  // monster kind of the summons; 0: the first kind
    bool attackDoor = false;
    bool doubleDoor = false;
    std::vector<std::pair<int32_t, std::string>> skillActions;  // skill id, volley name
    std::vector<std::pair<int32_t, int32_t>> bulletKinds;       // skill id, bullet class (BulletKinds)
    std::vector<Action> actions;

    const MonsterKind* FindMonster(int32_t id) const;

    static std::optional<Scenario> Parse(const std::string& text, std::string& error);
    static std::optional<Scenario> Load(const std::string& file, std::string& error);
};

}  // namespace battlesim
