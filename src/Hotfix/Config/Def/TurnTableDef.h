// Row of the table "TurnTable". One slot of the start wheel.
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

struct TurnTableDef {
    // Nested records start with zeros and empty texts; the JSON reader fills them by name. Their
    // constructors (not member initialisers) keep them default-constructible while this record is
    // being defined, where its optional members ask.
    struct AttrClass {
        std::string Key;
        float value;
        AttrClass() : value(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AttrClass, Key, value)
    };
    struct BgColorClass {
        int32_t r;
        int32_t g;
        int32_t b;
        BgColorClass() : r(0), g(0), b(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(BgColorClass, r, g, b)
    };

    int32_t ID = 0;
    std::string Name;
    std::optional<AttrClass> Attr;
    std::string Desc;
    int32_t Weight = 0;
    std::optional<BgColorClass> BgColor;
    int32_t Combo = 0;
    std::string Icon;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.String("Name", Name);
        r.Obj("Attr", "Key,value", "string,float", Attr);
        r.String("Desc", Desc);
        r.Int("Weight", Weight);
        r.Obj("BgColor", "r,g,b", "int,int,int", BgColor);
        r.Int("Combo", Combo);
        r.String("Icon", Icon);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool TurnTableDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
