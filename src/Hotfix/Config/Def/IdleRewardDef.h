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
    // Nested records start with zeros and empty texts; the JSON reader fills them by name. Their
    // constructors (not member initialisers) keep them default-constructible while this record is
    // being defined, where its optional members ask.
    struct FixedRewardClass {
        int32_t Id;
        int32_t Num;
        FixedRewardClass() : Id(0), Num(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(FixedRewardClass, Id, Num)
    };
    struct RandomRewardClass {
        int32_t Type;
        int32_t Id;
        int32_t Num;
        int32_t Prop;
        RandomRewardClass() : Type(0), Id(0), Num(0), Prop(0) {}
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
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool IdleRewardDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
