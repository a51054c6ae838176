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
    // Nested records start with zeros and empty texts; the JSON reader fills them by name. Their
    // constructors (not member initialisers) keep them default-constructible while this record is
    // being defined, where its optional members ask.
    struct Reward1Class {
        int32_t Key;
        int32_t value;
        Reward1Class() : Key(0), value(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Reward1Class, Key, value)
    };
    struct Reward2Class {
        int32_t Key;
        int32_t value;
        Reward2Class() : Key(0), value(0) {}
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
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool BattlePassDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
