// Row of the table "BattlePass". One season-pass level, IDs 1 upward; the number of rows is the highest level.
// Columns in file order; a compound column with an empty cell stays unset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BaseLib/ConfigHelper/ConfigRowReader.h"

namespace Hotfix {

struct BattlePassDef {
    struct Reward1Class {
        int32_t Key = 0;
        int32_t value = 0;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Reward1Class, Key, value)
    };
    struct Reward2Class {
        int32_t Key = 0;
        int32_t value = 0;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Reward2Class, Key, value)
    };

    int32_t ID = 0;
    std::optional<Reward1Class> Reward1;
    std::optional<Reward2Class> Reward2;
    int32_t Exp = 0;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.Obj("Reward1", "Key,value", "int,int", Reward1);
        r.Obj("Reward2", "Key,value", "int,int", Reward2);
        r.Int("Exp", Exp);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
        return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
    }
};

}  // namespace Hotfix
