// Row of the table "Card". One card; its ID is also the item id of the card's shards.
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

struct CardDef {
    // Nested records start with zeros and empty texts; the JSON reader fills them by name. Their
    // constructors (not member initialisers) keep them default-constructible while this record is
    // being defined, where its optional members ask.
    struct AttrClass {
        std::string Type;
        float First;
        float Grow;
        AttrClass() : First(0), Grow(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AttrClass, Type, First, Grow)
    };

    int32_t ID = 0;
    std::string Name;
    std::string Desc;
    int32_t Quality = 0;
    int32_t Weight = 0;
    std::optional<std::vector<std::string>> Corner;
    int32_t AdFragNum = 0;
    std::optional<std::vector<AttrClass>> Attr;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.String("Name", Name);
        r.String("Desc", Desc);
        r.Int("Quality", Quality);
        r.Int("Weight", Weight);
        r.List("Corner", "string", Corner);
        r.Int("AdFragNum", AdFragNum);
        r.Map("Attr", "Type,First,Grow", "string,float,float", Attr);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool CardDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
