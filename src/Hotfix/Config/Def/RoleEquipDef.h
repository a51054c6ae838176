// Row of the table "RoleEquip". One piece of role equipment; its ID is also its item id.
// Columns in file order; a compound column with an empty cell stays unset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BaseLib/ConfigHelper/ConfigRowReader.h"

namespace Hotfix {

struct RoleEquipDef {
    int32_t ID = 0;
    int32_t Category = 0;
    int32_t Quality = 0;
    int32_t MergeId = 0;
    std::string AttrKey;
    float InitValue = 0;
    float AddValue = 0;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.Int("Category", Category);
        r.Int("Quality", Quality);
        r.Int("MergeId", MergeId);
        r.String("AttrKey", AttrKey);
        r.Float("InitValue", InitValue);
        r.Float("AddValue", AddValue);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool RoleEquipDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
