// Row of the table "RougeSkill". One rogue-like card offered during a battle; TypeList, IdList and AttrList are parallel.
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

struct RougeSkillDef {
    // Nested records start with zeros and empty texts; the JSON reader fills them by name. Their
    // constructors (not member initialisers) keep them default-constructible while this record is
    // being defined, where its optional members ask.
    struct AttrListClass {
        std::string Key;
        float Value;
        AttrListClass() : Value(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AttrListClass, Key, Value)
    };

    int32_t ID = 0;
    std::string Name;
    std::string Desc;
    int32_t Skill = 0;
    int32_t Quality = 0;
    int32_t PreSkill = 0;
    int32_t Weight = 0;
    int32_t Times = 0;
    std::optional<std::vector<int32_t>> TypeList;
    std::optional<std::vector<int32_t>> IdList;
    std::optional<std::vector<AttrListClass>> AttrList;
    int32_t BackGround = 0;
    std::string Icon;
    std::string Corner;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.String("Name", Name);
        r.String("Desc", Desc);
        r.Int("Skill", Skill);
        r.Int("Quality", Quality);
        r.Int("PreSkill", PreSkill);
        r.Int("Weight", Weight);
        r.Int("Times", Times);
        r.List("TypeList", "int", TypeList);
        r.List("IdList", "int", IdList);
        r.Map("AttrList", "Key,Value", "string,float", AttrList);
        r.Int("BackGround", BackGround);
        r.String("Icon", Icon);
        r.String("Corner", Corner);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool RougeSkillDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
