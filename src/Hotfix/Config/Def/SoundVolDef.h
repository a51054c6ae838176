// Row of the table "SoundVol". One sound: volume, delay, the most players at a time and the rows it stops (ExcludeID, "_"-separated).
// Columns in file order; a compound column with an empty cell stays unset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BaseLib/ConfigHelper/ConfigRowReader.h"

namespace Hotfix {

struct SoundVolDef {
    int32_t ID = 0;
    std::string SoundName;
    float Volume = 0;
    float DelayTime = 0;
    float Max = 0;
    std::string ExcludeID;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.String("SoundName", SoundName);
        r.Float("Volume", Volume);
        r.Float("DelayTime", DelayTime);
        r.Float("Max", Max);
        r.String("ExcludeID", ExcludeID);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool SoundVolDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
