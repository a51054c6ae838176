// Row of the table "Global". The game's tunable constants; only row 1 is read (through Global::Def).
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

struct GlobalDef {
    // Nested records start with zeros and empty texts; the JSON reader fills them by name. Their
    // constructors (not member initialisers) keep them default-constructible while this record is
    // being defined, where its optional members ask.
    struct InitialItemClass {
        int32_t ItemID;
        int32_t Num;
        InitialItemClass() : ItemID(0), Num(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(InitialItemClass, ItemID, Num)
    };
    struct RacingGoldRewardClass {
        int32_t ItemID;
        int32_t Num;
        RacingGoldRewardClass() : ItemID(0), Num(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RacingGoldRewardClass, ItemID, Num)
    };
    struct RacingSilverRewardClass {
        int32_t ItemID;
        int32_t Num;
        RacingSilverRewardClass() : ItemID(0), Num(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RacingSilverRewardClass, ItemID, Num)
    };
    struct RacingBronzeRewardClass {
        int32_t ItemID;
        int32_t Num;
        RacingBronzeRewardClass() : ItemID(0), Num(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RacingBronzeRewardClass, ItemID, Num)
    };

    int32_t ID = 0;
    std::string ShopTicketsRandom;
    int32_t PowerRefreshTIme = 0;
    int32_t MaxPower = 0;
    int32_t PowerCost = 0;
    int32_t RescueOpen = 0;
    std::optional<std::vector<InitialItemClass>> InitialItem;
    int32_t PowerAds = 0;
    std::optional<std::vector<int32_t>> PowerDiamonds;
    int32_t MaxChapter = 0;
    int32_t RogueAllGetTimes = 0;
    int32_t RogueRefreshTimes = 0;
    std::optional<std::vector<int32_t>> HeroQualityWeight;
    int32_t HeroAdNum = 0;
    std::optional<std::vector<int32_t>> CollectQualityWeight;
    int32_t CollectAdNum = 0;
    std::optional<std::vector<int32_t>> ItemUnlockChapter;
    int32_t RoleUnlockChapter = 0;
    std::optional<std::vector<float>> TowerQualityAdd;
    std::optional<std::vector<RacingGoldRewardClass>> RacingGoldReward;
    std::optional<std::vector<RacingSilverRewardClass>> RacingSilverReward;
    std::optional<std::vector<RacingBronzeRewardClass>> RacingBronzeReward;
    std::optional<std::vector<int32_t>> HeroAdFragTimes;
    std::optional<std::vector<int32_t>> CardAdFragTimes;
    int32_t SmallBoxCost = 0;
    int32_t BigBoxCost = 0;
    std::optional<std::vector<RewardClass>> StageReward1;
    std::optional<std::vector<RewardClass>> StageReward2;
    std::optional<std::vector<RewardClass>> StageReward3;
    std::optional<std::vector<RewardClass>> StageReward4;
    std::optional<std::vector<RewardClass>> AdReward1;
    std::optional<std::vector<RewardClass>> AdReward2;
    std::optional<std::vector<RewardClass>> AdReward3;
    int32_t ChasingModeGroup = 0;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.String("ShopTicketsRandom", ShopTicketsRandom);
        r.Int("PowerRefreshTIme", PowerRefreshTIme);
        r.Int("MaxPower", MaxPower);
        r.Int("PowerCost", PowerCost);
        r.Int("RescueOpen", RescueOpen);
        r.Map("InitialItem", "ItemID,Num", "int,int", InitialItem);
        r.Int("PowerAds", PowerAds);
        r.List("PowerDiamonds", "int", PowerDiamonds);
        r.Int("MaxChapter", MaxChapter);
        r.Int("RogueAllGetTimes", RogueAllGetTimes);
        r.Int("RogueRefreshTimes", RogueRefreshTimes);
        r.List("HeroQualityWeight", "int", HeroQualityWeight);
        r.Int("HeroAdNum", HeroAdNum);
        r.List("CollectQualityWeight", "int", CollectQualityWeight);
        r.Int("CollectAdNum", CollectAdNum);
        r.List("ItemUnlockChapter", "int", ItemUnlockChapter);
        r.Int("RoleUnlockChapter", RoleUnlockChapter);
        r.List("TowerQualityAdd", "float", TowerQualityAdd);
        r.Map("RacingGoldReward", "ItemID,Num", "int,int", RacingGoldReward);
        r.Map("RacingSilverReward", "ItemID,Num", "int,int", RacingSilverReward);
        r.Map("RacingBronzeReward", "ItemID,Num", "int,int", RacingBronzeReward);
        r.List("HeroAdFragTimes", "int", HeroAdFragTimes);
        r.List("CardAdFragTimes", "int", CardAdFragTimes);
        r.Int("SmallBoxCost", SmallBoxCost);
        r.Int("BigBoxCost", BigBoxCost);
        r.Map("StageReward1", "Id,Num", "int,int", StageReward1);
        r.Map("StageReward2", "Id,Num", "int,int", StageReward2);
        r.Map("StageReward3", "Id,Num", "int,int", StageReward3);
        r.Map("StageReward4", "Id,Num", "int,int", StageReward4);
        r.Map("AdReward1", "Id,Num", "int,int", AdReward1);
        r.Map("AdReward2", "Id,Num", "int,int", AdReward2);
        r.Map("AdReward3", "Id,Num", "int,int", AdReward3);
        r.Int("ChasingModeGroup", ChasingModeGroup);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool GlobalDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
