// Row of the table "Rewards". One random reward box (an item of type 4) and its weighted contents.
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

struct RewardsDef {
    // Nested records start with zeros and empty texts; the JSON reader fills them by name. Their
    // constructors (not member initialisers) keep them default-constructible while this record is
    // being defined, where its optional members ask.
    struct RewardClass {
        int32_t Id;
        int32_t Num;
        int32_t Weight;
        RewardClass() : Id(0), Num(0), Weight(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RewardClass, Id, Num, Weight)
    };

    int32_t ID = 0;
    std::optional<std::vector<RewardClass>> Reward;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.Map("Reward", "Id,Num,Weight", "int,int,int", Reward);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool RewardsDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
