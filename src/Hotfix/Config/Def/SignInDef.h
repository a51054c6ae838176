// Row of the table "SignIn". The seven-day sign-in rewards and the rewards for total sign-ins; only row 1 is read.
// Columns in file order; a compound column with an empty cell stays unset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BaseLib/ConfigHelper/ConfigRowReader.h"
#include "Hotfix/Config/Def/RewardClass.h"

namespace Hotfix {

struct SignInDef {
    int32_t ID = 0;
    std::optional<std::vector<RewardClass>> Day1;
    std::optional<std::vector<RewardClass>> Day2;
    std::optional<std::vector<RewardClass>> Day3;
    std::optional<std::vector<RewardClass>> Day4;
    std::optional<std::vector<RewardClass>> Day5;
    std::optional<std::vector<RewardClass>> Day6;
    std::optional<std::vector<RewardClass>> Day7;
    std::optional<std::vector<RewardClass>> Total5;
    std::optional<std::vector<RewardClass>> Total10;
    std::optional<std::vector<RewardClass>> Total15;
    std::optional<std::vector<RewardClass>> Total20;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.Map("Day1", "Id,Num", "int,int", Day1);
        r.Map("Day2", "Id,Num", "int,int", Day2);
        r.Map("Day3", "Id,Num", "int,int", Day3);
        r.Map("Day4", "Id,Num", "int,int", Day4);
        r.Map("Day5", "Id,Num", "int,int", Day5);
        r.Map("Day6", "Id,Num", "int,int", Day6);
        r.Map("Day7", "Id,Num", "int,int", Day7);
        r.Map("Total5", "Id,Num", "int,int", Total5);
        r.Map("Total10", "Id,Num", "int,int", Total10);
        r.Map("Total15", "Id,Num", "int,int", Total15);
        r.Map("Total20", "Id,Num", "int,int", Total20);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool SignInDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
