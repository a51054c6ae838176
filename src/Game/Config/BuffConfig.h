// The battle's buff table "Buff": rows by ID, enumerated in file order. Registered before every
// game-data table, so it is the one that is loaded.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Game/Config/BuffDef.h"

namespace Game {

class BuffConfig : public BaseLib::ConfigTable<BuffConfig, BuffDef> {
public:
    std::string GetConfigName() const override { return "Buff"; }
    // Empties the rows / adds a row (tests; false when the id is taken).
    static void ClearForTests() { _defDic().Clear(); }
    static bool AddRowForTests(BuffDef row) { return _defDic().Add(std::move(row)); }
};

}  // namespace Game
