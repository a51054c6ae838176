// Row of the table "Skill". The game data's copy of the battle's skill row layout. Registered after the battle's own table of the same name, so it is never loaded.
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

struct SkillDef {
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
    int32_t SkillType = 0;
    int32_t DamageType = 0;
    int32_t BulletType = 0;
    std::optional<std::vector<std::string>> SkillConfigRes;
    int32_t SkillCdType = 0;
    float SkillTime = 0;
    float SkillCd = 0;
    float BurstTime = 0;
    float SkillDamageBase = 0;
    float DamageTime = 0;
    int32_t DamageCount = 0;
    float DamageRadius = 0;
    float BulletSpeed = 0;
    std::optional<std::vector<int32_t>> SkillBuffs;
    std::optional<std::vector<AttrListClass>> AttrList;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.Int("SkillType", SkillType);
        r.Int("DamageType", DamageType);
        r.Int("BulletType", BulletType);
        r.List("SkillConfigRes", "string", SkillConfigRes);
        r.Int("SkillCdType", SkillCdType);
        r.Float("SkillTime", SkillTime);
        r.Float("SkillCd", SkillCd);
        r.Float("BurstTime", BurstTime);
        r.Float("SkillDamageBase", SkillDamageBase);
        r.Float("DamageTime", DamageTime);
        r.Int("DamageCount", DamageCount);
        r.Float("DamageRadius", DamageRadius);
        r.Float("BulletSpeed", BulletSpeed);
        r.List("SkillBuffs", "int", SkillBuffs);
        r.Map("AttrList", "Key,Value", "string,float", AttrList);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool SkillDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
