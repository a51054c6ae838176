// The battle's skill table "Skill": rows by ID, enumerated in file order (the skill resource pool
// walks them so). Registered before every game-data table, so it is the one that is loaded.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Game/Config/SkillDef.h"

namespace Game {

class SkillConfig : public BaseLib::ConfigTable<SkillConfig, SkillDef> {
public:
    std::string GetConfigName() const override { return "Skill"; }
    // Empties the rows / adds a row (tests; false when the id is taken).
    static void ClearForTests() { _defDic().Clear(); }
    static bool AddRowForTests(SkillDef row) { return _defDic().Add(std::move(row)); }
};

}  // namespace Game
