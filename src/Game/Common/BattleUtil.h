// Attribute names of the configuration tables turned into AttributeType, attribute lists folded
// into attribute maps, and the typed reading of extra (key, value) text pairs.
//
// Main thread only (the name table is built on first use without a lock).
#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Game/Common/ExtraType.h"
#include "Game/Config/AttrListClass.h"
#include "Game/Data/AttributeMap.h"
#include "Game/Data/AttributeType.h"

namespace Game {

class BattleUtil {
public:
    BattleUtil() = delete;

    // The attribute whose declared name equals `key` exactly (case-sensitive). Any other name logs
    // the error "未能识别的属性名:" followed by the name and answers Undefined.
    static AttributeType GetAttributeType(std::string_view key);

    // Folds (name, value) pairs into `source` in sequence order: AddBuff overwrites its entry (its
    // value is a buff id, not an amount), Undefined (an unrecognised name, already logged) is
    // skipped, every other type adds its value.
    static void ParseAttributesDict(AttributeMap& source, const std::vector<AttrListClass>& attrs);
    static void ParseAttribute(AttributeMap& source, std::string_view key, float value);

    // The AttrList cell of a skill or buff row folded into `source` (nothing when the cell is
    // unset). Names are unique within a cell: a repeated name is logged as an error of the row
    // naming `owner`, and only its first pair counts.
    static void ParseAttrList(AttributeMap& source, const std::optional<std::vector<AttrListClass>>& attrList,
                              std::string_view owner);

    using ExtraPairs = std::vector<std::pair<std::string, std::string>>;
    // Walks `extra` from the last pair to the first; the first pair whose key is `key` and whose
    // value parses by `type` gives the result (Int: a 32-bit decimal integer, Float: a decimal
    // number, Bool: true or false in any letter case, String: the text itself). Surrounding spaces
    // are not accepted. Nothing found: an empty value.
    static std::any ParseExtraValue(const ExtraPairs& extra, ExtraType type, std::string_view key);
    // The same as a T (int32_t, float, bool or std::string); T{} when nothing was found or the type
    // read is not a T.
    template <class T>
    static T ParseExtra(const ExtraPairs& extra, ExtraType type, std::string_view key) {
        std::any v = ParseExtraValue(extra, type, key);
        if (const T* p = std::any_cast<T>(&v)) return *p;
        return T{};
    }
};

}  // namespace Game
