// Row of the table "IdleReward". Loaded, read by nobody; kept so that its file stays readable.
// Columns in file order; a compound column with an empty cell stays unset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BaseLib/ConfigHelper/ConfigRowReader.h"
#include "Hotfix/Config/Def/RewardClass.h"

namespace Hotfix {

struct IdleRewardDef {
    struct FixedRewardClass {
        int32_t Id = 0;
        int32_t Num = 0;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(FixedRewardClass, Id, Num)
    };
    struct RandomRewardClass {
        int32_t Type = 0;
        int32_t Id = 0;
        int32_t Num = 0;
        int32_t Prop = 0;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RandomRewardClass, Type, Id, Num, Prop)
    };

    int32_t ID = 0;
    std::optional<std::vector<FixedRewardClass>> FixedReward;
    std::optional<std::vector<RandomRewardClass>> RandomReward;
    std::optional<std::vector<RewardClass>> BattleReward;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.Map("FixedReward", "Id,Num", "int,int", FixedReward);
        r.Map("RandomReward", "Type,Id,Num,Prop", "int,int,int,int", RandomReward);
        r.Map("BattleReward", "Type,Id,Num", "int,int,int", BattleReward);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
        return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
    }
};

}  // namespace Hotfix
