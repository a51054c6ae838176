// Row of the table "Guide". One guide step; Key is the name of its GuideId.
// Columns in file order; a compound column with an empty cell stays unset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BaseLib/ConfigHelper/ConfigRowReader.h"

namespace Hotfix {

struct GuideDef {
    int32_t ID = 0;
    std::string Key;
    int32_t Level = 0;
    bool Repeat = false;
    bool Force = false;
    std::optional<std::vector<int32_t>> PreGuide;
    int32_t Next = 0;
    float DelayTime = 0;
    int32_t AutoPlayTime = 0;
    int32_t Finger = 0;
    float FRot = 0;
    int32_t WordsType = 0;
    int32_t NPCY = 0;
    std::string Words;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.String("Key", Key);
        r.Int("Level", Level);
        r.Bool("Repeat", Repeat);
        r.Bool("Force", Force);
        r.List("PreGuide", "int", PreGuide);
        r.Int("Next", Next);
        r.Float("DelayTime", DelayTime);
        r.Int("AutoPlayTime", AutoPlayTime);
        r.Int("Finger", Finger);
        r.Float("FRot", FRot);
        r.Int("WordsType", WordsType);
        r.Int("NPCY", NPCY);
        r.String("Words", Words);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool GuideDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
