// Row of the table "BoxShop". Never registered; kept so that its file stays readable.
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

struct BoxShopDef {
    // Nested records start with zeros and empty texts; the JSON reader fills them by name. Their
    // constructors (not member initialisers) keep them default-constructible while this record is
    // being defined, where its optional members ask.
    struct SmallChestClass {
        int32_t ChestID;
        int32_t Num;
        SmallChestClass() : ChestID(0), Num(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SmallChestClass, ChestID, Num)
    };
    struct BigChestClass {
        int32_t ChestID;
        int32_t Num;
        BigChestClass() : ChestID(0), Num(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(BigChestClass, ChestID, Num)
    };

    int32_t ID = 0;
    int32_t Exp = 0;
    std::optional<std::vector<SmallChestClass>> SmallChest;
    std::optional<std::vector<BigChestClass>> BigChest;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.Int("Exp", Exp);
        r.Map("SmallChest", "ChestID,Num", "int,int", SmallChest);
        r.Map("BigChest", "ChestID,Num", "int,int", BigChest);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool BoxShopDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
