// Row of the table "MonsterRefresh". One wave plan: the monster groups of a chapter in order of appearance.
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

struct MonsterRefreshDef {
    // Nested records start with zeros and empty texts; the JSON reader fills them by name. Their
    // constructors (not member initialisers) keep them default-constructible while this record is
    // being defined, where its optional members ask.
    struct RefreshClass {
        int32_t Id;
        float Height;
        int32_t Num;
        float HpRate;
        RefreshClass() : Id(0), Height(0), Num(0), HpRate(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RefreshClass, Id, Height, Num, HpRate)
    };

    int32_t ID = 0;
    std::optional<std::vector<RefreshClass>> Refresh;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.Map("Refresh", "Id,Height,Num,HpRate", "int,float,int,float", Refresh);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool MonsterRefreshDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
