// Row of the table "Market". Loaded, read by nobody; kept so that its file stays readable.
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

struct MarketDef {
    // Nested records start with zeros and empty texts; the JSON reader fills them by name. Their
    // constructors (not member initialisers) keep them default-constructible while this record is
    // being defined, where its optional members ask.
    struct AttrListClass {
        std::string Key;
        float Value;
        AttrListClass() : Value(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AttrListClass, Key, Value)
    };

    int32_t ID = 0;
    std::string Desc;
    int32_t Weight = 0;
    int32_t Quality = 0;
    int32_t EffectNum = 0;
    std::optional<std::vector<int32_t>> EffectScene;
    int32_t Times = 0;
    std::optional<std::vector<AttrListClass>> AttrList;
    int32_t IconType = 0;
    std::string Icon;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.String("Desc", Desc);
        r.Int("Weight", Weight);
        r.Int("Quality", Quality);
        r.Int("EffectNum", EffectNum);
        r.List("EffectScene", "int", EffectScene);
        r.Int("Times", Times);
        r.Map("AttrList", "Key,Value", "string,float", AttrList);
        r.Int("IconType", IconType);
        r.String("Icon", Icon);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool MarketDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
