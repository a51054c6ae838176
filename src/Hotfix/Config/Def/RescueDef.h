// Row of the table "Rescue". Loaded, read by nobody; kept so that its file stays readable.
// Columns in file order; a compound column with an empty cell stays unset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BaseLib/ConfigHelper/ConfigRowReader.h"
#include "Hotfix/Config/Def/RewardClass.h"

namespace Hotfix {

struct RescueDef {
    int32_t ID = 0;
    int32_t Level = 0;
    std::optional<std::vector<RewardClass>> Rewards;
    std::string IconText;
    std::string Title;
    std::string History;
    std::string Rescue;
    std::string Thanks;
    std::string RescuePic;
    std::string ThanksPic;
    std::string Icon;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.Int("Level", Level);
        r.Map("Rewards", "Id,Num", "int,int", Rewards);
        r.String("IconText", IconText);
        r.String("Title", Title);
        r.String("History", History);
        r.String("Rescue", Rescue);
        r.String("Thanks", Thanks);
        r.String("RescuePic", RescuePic);
        r.String("ThanksPic", ThanksPic);
        r.String("Icon", Icon);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool RescueDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
