// Row of the table "DailyShop". One possible daily-shop offer.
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

struct DailyShopDef {
    // Nested records start with zeros and empty texts; the JSON reader fills them by name. Their
    // constructors (not member initialisers) keep them default-constructible while this record is
    // being defined, where its optional members ask.
    struct CostClass {
        int32_t Id;
        int32_t Num;
        CostClass() : Id(0), Num(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CostClass, Id, Num)
    };
    struct RewardClass {
        int32_t Id;
        int32_t Num;
        RewardClass() : Id(0), Num(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RewardClass, Id, Num)
    };

    int32_t ID = 0;
    std::optional<CostClass> Cost;
    std::optional<RewardClass> Reward;
    int32_t Weight = 0;
    int32_t UnLock = 0;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.Obj("Cost", "Id,Num", "int,int", Cost);
        r.Obj("Reward", "Id,Num", "int,int", Reward);
        r.Int("Weight", Weight);
        r.Int("UnLock", UnLock);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool DailyShopDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
