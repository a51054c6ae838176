// Loads, once per run, every skill resource record that the skill table names
// ("Skill/<name>.asset", kind "data", see SkillResConfig) and answers lookups by name. Init must be
// awaited before any skill data is built; later battles find the records loaded.
//
// A name whose record cannot be loaded or read is stored as none; the skill data then reports
// "SkillResConfig Error:" with the name. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "Game/Skill/SkillResConfig.h"
#include "engine/Routines/Task.h"

namespace Game {

class SkillResConfigPool {
public:
    SkillResConfigPool() = delete;

    // Walks the skill rows in table order and their resource names in order; loads each name not
    // loaded yet, one after another. Finishes at once when records are already there.
    static engine::Task<> Init();
    // The record of that name, or nullptr.
    static std::shared_ptr<const SkillResConfig> Get(const std::string& res);
    static size_t Count();
    // Forgets every record (tests).
    static void ResetForTests();
};

}  // namespace Game
