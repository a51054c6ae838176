// Row of the table "CardLevel". One card level L: the shards that raise a card of each quality from L to L + 1.
// Columns in file order; a compound column with an empty cell stays unset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BaseLib/ConfigHelper/ConfigRowReader.h"

namespace Hotfix {

struct CardLevelDef {
    int32_t ID = 0;
    int32_t Cost0 = 0;
    int32_t Cost1 = 0;
    int32_t Cost2 = 0;
    int32_t Cost3 = 0;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.Int("Cost0", Cost0);
        r.Int("Cost1", Cost1);
        r.Int("Cost2", Cost2);
        r.Int("Cost3", Cost3);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool CardLevelDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
