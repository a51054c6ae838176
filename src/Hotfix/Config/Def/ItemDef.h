// Row of the table "Item". One item; Type routes it (2 hero shards, 3 card, 4 random reward box, 5 role equipment, other plain).
// Columns in file order; a compound column with an empty cell stays unset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BaseLib/ConfigHelper/ConfigRowReader.h"

namespace Hotfix {

struct ItemDef {
    int32_t ID = 0;
    int32_t Type = 0;
    std::string Name;
    int32_t Quality = 0;
    std::string Icon;
    int32_t MaxCount = 0;
    std::string Description;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.Int("Type", Type);
        r.String("Name", Name);
        r.Int("Quality", Quality);
        r.String("Icon", Icon);
        r.Int("MaxCount", MaxCount);
        r.String("Description", Description);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool ItemDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
