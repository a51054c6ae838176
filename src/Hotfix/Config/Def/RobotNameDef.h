// Row of the table "RobotName". One possible racing rival; a race takes four rivals of four different Types.
// Columns in file order; a compound column with an empty cell stays unset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BaseLib/ConfigHelper/ConfigRowReader.h"

namespace Hotfix {

struct RobotNameDef {
    int32_t ID = 0;
    std::string Name;
    int32_t Type = 0;
    int32_t Time = 0;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.String("Name", Name);
        r.Int("Type", Type);
        r.Int("Time", Time);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool RobotNameDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
