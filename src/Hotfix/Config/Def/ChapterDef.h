// Row of the table "Chapter". One chapter: its map, monster waves, difficulty, rewards and fixed rogue choices.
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

struct ChapterDef {
    // Nested records start with zeros and empty texts; the JSON reader fills them by name. Their
    // constructors (not member initialisers) keep them default-constructible while this record is
    // being defined, where its optional members ask.
    struct RewardClass {
        int32_t Id;
        int32_t Num;
        RewardClass() : Id(0), Num(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RewardClass, Id, Num)
    };
    struct BoxRewardClass {
        int32_t Type;
        int32_t Id;
        int32_t Num;
        BoxRewardClass() : Type(0), Id(0), Num(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(BoxRewardClass, Type, Id, Num)
    };
    struct FixRogueClass {
        int32_t Id1;
        int32_t Id2;
        int32_t Id3;
        FixRogueClass() : Id1(0), Id2(0), Id3(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(FixRogueClass, Id1, Id2, Id3)
    };

    int32_t ID = 0;
    std::string Title;
    std::string ChapterTitle;
    std::string MapRes;
    int32_t Type = 0;
    std::string MapBg;
    int32_t MapColor = 0;
    int32_t MonsterRefresh = 0;
    float ReplaceRate = 0;
    std::optional<std::vector<int32_t>> ReplaceList;
    int32_t Difficulty = 0;
    float HpRate = 0;
    float AttackRate = 0;
    int32_t MaxTowerNum = 0;
    std::optional<std::vector<RewardClass>> Reward;
    std::optional<BoxRewardClass> BoxReward;
    std::optional<std::vector<FixRogueClass>> FixRogue;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.String("Title", Title);
        r.String("ChapterTitle", ChapterTitle);
        r.String("MapRes", MapRes);
        r.Int("Type", Type);
        r.String("MapBg", MapBg);
        r.Int("MapColor", MapColor);
        r.Int("MonsterRefresh", MonsterRefresh);
        r.Float("ReplaceRate", ReplaceRate);
        r.List("ReplaceList", "int", ReplaceList);
        r.Int("Difficulty", Difficulty);
        r.Float("HpRate", HpRate);
        r.Float("AttackRate", AttackRate);
        r.Int("MaxTowerNum", MaxTowerNum);
        r.Map("Reward", "Id,Num", "int,int", Reward);
        r.Obj("BoxReward", "Type,Id,Num", "int,int,int", BoxReward);
        r.Map("FixRogue", "Id1,Id2,Id3", "int,int,int", FixRogue);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool ChapterDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
