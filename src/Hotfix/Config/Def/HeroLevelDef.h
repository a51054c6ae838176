// Row of the table "HeroLevel". One hero level; ID = HeroId x 100 + Lv, the next level's row has ID + 1.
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

struct HeroLevelDef {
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
    int32_t HeroId = 0;
    int32_t Lv = 0;
    int32_t Gold = 0;
    int32_t Clip = 0;
    std::string Desc;
    int32_t Quality = 0;
    std::optional<std::vector<AttrListClass>> AttrList;
    float Attack = 0;
    float AttackSpeedRate = 0;
    float Hp = 0;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.Int("HeroId", HeroId);
        r.Int("Lv", Lv);
        r.Int("Gold", Gold);
        r.Int("Clip", Clip);
        r.String("Desc", Desc);
        r.Int("Quality", Quality);
        r.Map("AttrList", "Key,Value", "string,float", AttrList);
        r.Float("Attack", Attack);
        r.Float("AttackSpeedRate", AttackSpeedRate);
        r.Float("Hp", Hp);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool HeroLevelDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
