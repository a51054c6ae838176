// Row of the table "Buff". The game data's copy of the battle's buff row layout. Registered after the battle's own table of the same name, so it is never loaded.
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

struct BuffDef {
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
    int32_t Type = 0;
    int32_t Kind = 0;
    float TriggerRate = 0;
    int32_t UnitType = 0;
    float Interval = 0;
    float Duration = 0;
    std::string Effect;
    float Damage = 0;
    std::optional<std::vector<AttrListClass>> AttrList;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.Int("Type", Type);
        r.Int("Kind", Kind);
        r.Float("TriggerRate", TriggerRate);
        r.Int("UnitType", UnitType);
        r.Float("Interval", Interval);
        r.Float("Duration", Duration);
        r.String("Effect", Effect);
        r.Float("Damage", Damage);
        r.Map("AttrList", "Key,Value", "string,float", AttrList);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool BuffDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
