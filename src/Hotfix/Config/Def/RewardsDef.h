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
    struct RewardClass {
        int32_t Id = 0;
        int32_t Num = 0;
        int32_t Weight = 0;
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
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
        return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
    }
};

}  // namespace Hotfix
