// Row of the table "RoleEquipCategory". One role-equipment category: its slot, weapon skill and four addition tiers.
// Columns in file order; a compound column with an empty cell stays unset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BaseLib/ConfigHelper/ConfigRowReader.h"
#include "Hotfix/Config/Def/AdditionClass.h"

namespace Hotfix {

struct RoleEquipCategoryDef {
    int32_t ID = 0;
    std::string Name;
    std::string Desc;
    std::string Icon;
    int32_t Skill = 0;
    int32_t SlotIdx = 0;
    std::string AdditionIcon1;
    std::optional<std::vector<std::string>> AdditionTip1;
    std::optional<std::vector<int32_t>> SkillList1;
    std::optional<std::vector<AdditionClass>> Addition1;
    std::string AdditionIcon2;
    std::optional<std::vector<std::string>> AdditionTip2;
    std::optional<std::vector<int32_t>> SkillList2;
    std::optional<std::vector<AdditionClass>> Addition2;
    std::string AdditionIcon3;
    std::optional<std::vector<std::string>> AdditionTip3;
    std::optional<std::vector<int32_t>> SkillList3;
    std::optional<std::vector<AdditionClass>> Addition3;
    std::string AdditionIcon4;
    std::optional<std::vector<std::string>> AdditionTip4;
    std::optional<std::vector<int32_t>> SkillList4;
    std::optional<std::vector<AdditionClass>> Addition4;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.String("Name", Name);
        r.String("Desc", Desc);
        r.String("Icon", Icon);
        r.Int("Skill", Skill);
        r.Int("SlotIdx", SlotIdx);
        r.String("AdditionIcon1", AdditionIcon1);
        r.List("AdditionTip1", "string", AdditionTip1);
        r.List("SkillList1", "int", SkillList1);
        r.Map("Addition1", "Key,Value", "string,float", Addition1);
        r.String("AdditionIcon2", AdditionIcon2);
        r.List("AdditionTip2", "string", AdditionTip2);
        r.List("SkillList2", "int", SkillList2);
        r.Map("Addition2", "Key,Value", "string,float", Addition2);
        r.String("AdditionIcon3", AdditionIcon3);
        r.List("AdditionTip3", "string", AdditionTip3);
        r.List("SkillList3", "int", SkillList3);
        r.Map("Addition3", "Key,Value", "string,float", Addition3);
        r.String("AdditionIcon4", AdditionIcon4);
        r.List("AdditionTip4", "string", AdditionTip4);
        r.List("SkillList4", "int", SkillList4);
        r.Map("Addition4", "Key,Value", "string,float", Addition4);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool RoleEquipCategoryDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
