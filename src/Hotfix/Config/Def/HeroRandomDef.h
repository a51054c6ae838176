// Row of the table "HeroRandom". Never registered; kept so that its file stays readable.
// Columns in file order; a compound column with an empty cell stays unset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BaseLib/ConfigHelper/ConfigRowReader.h"

namespace Hotfix {

struct HeroRandomDef {
    int32_t ID = 0;
    int32_t HeroId = 0;
    int32_t MergeLv = 0;
    int32_t BuyType = 0;
    int32_t Weight = 0;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.Int("HeroId", HeroId);
        r.Int("MergeLv", MergeLv);
        r.Int("BuyType", BuyType);
        r.Int("Weight", Weight);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool HeroRandomDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
