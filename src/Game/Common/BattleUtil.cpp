/*
 * Turns configuration text into typed values. Attribute names are looked up in one table made from
 * AttributeTypeName, and the folding methods all end in ParseAttribute, which chooses between
 * overwriting and adding. Extra pairs take a separate path: ParseExtraValue searches by key, and
 * ParseValue answers nullopt for text that does not fit the type, which sends the search on to an
 * earlier pair.
 */
#include "Game/Common/BattleUtil.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "BaseLib/Utils/Logger.h"

namespace Game {

using BaseLib::Logger;

namespace {

const std::unordered_map<std::string_view, AttributeType>& NameTable() {
    static const std::unordered_map<std::string_view, AttributeType> table = [] {
        std::unordered_map<std::string_view, AttributeType> t;
        // The keys are views, so the text behind each name must live as long as the table. If two
        // types shared a name, emplace would keep the lower one.
        for (int32_t i = 0; i < kAttributeTypeCount; ++i) {
            auto type = static_cast<AttributeType>(i);
            t.emplace(AttributeTypeName(type), type);
        }
        return t;
    }();
    return table;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative arguments other than EOF, and a plain char
               // may be negative for non-ASCII bytes; hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<std::any> ParseValue(const std::string& text, ExtraType type) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    switch (type) {
        case ExtraType::Int: {
            int32_t v = 0;
            auto [p, ec] = std::from_chars(first, last, v);
            // from_chars stops at the first character it cannot use, so "12a" reads as 12 with p
            // short of last and is refused here. A number too large for 32 bits is refused through
            // ec.
            if (ec != std::errc() || p != last || text.empty()) return std::nullopt;
            return std::any(v);
        }
        case ExtraType::Float: {
            float v = 0;
            auto [p, ec] = std::from_chars(first, last, v);
            // from_chars also accepts "inf" and "nan"; isfinite keeps them out.
            if (ec != std::errc() || p != last || text.empty() || !std::isfinite(v)) return std::nullopt;
            return std::any(v);
        }
        case ExtraType::Bool:
            if (EqualsIgnoreCase(text, "true")) return std::any(true);
            if (EqualsIgnoreCase(text, "false")) return std::any(false);
            return std::nullopt;
        case ExtraType::String:
            return std::any(text);
    }
    return std::nullopt;
}

}  // namespace

AttributeType BattleUtil::GetAttributeType(std::string_view key) {
    const auto& table = NameTable();
    auto it = table.find(key);
    if (it == table.end() || it->second == AttributeType::Undefined) {
        if (it == table.end()) Logger::LogError("未能识别的属性名:" + std::string(key));
        return AttributeType::Undefined;
    }
    return it->second;
}

void BattleUtil::ParseAttribute(AttributeMap& source, std::string_view key, float value) {
    AttributeType type = GetAttributeType(key);
    if (type == AttributeType::Undefined) return;
    // Two AddBuff entries 101 and 205 leave 205, whereas 5 and 3 for another type add 8 to what
    // the map held.
    if (type == AttributeType::AddBuff)
        source.Set(type, value);
    else
        source.Add(type, value);
}

void BattleUtil::ParseAttributesDict(AttributeMap& source, const std::vector<AttrListClass>& attrs) {
    for (const auto& a : attrs) ParseAttribute(source, a.Key, a.Value);
}

void BattleUtil::ParseAttrList(AttributeMap& source, const std::optional<std::vector<AttrListClass>>& attrList,
                               std::string_view owner) {
    if (!attrList) return;
    const auto& list = *attrList;
    for (size_t i = 0; i < list.size(); ++i) {
        bool repeated = false;
        // Only this list is compared, so an attribute already in `source` from another list still
        // adds up.
        for (size_t j = 0; j < i && !repeated; ++j) repeated = list[j].Key == list[i].Key;
        if (repeated) {
            Logger::LogError(std::string(owner) + " AttrList repeats the attribute " + list[i].Key +
                             "; only its first value counts");
            continue;
        }
        ParseAttribute(source, list[i].Key, list[i].Value);
    }
}

std::any BattleUtil::ParseExtraValue(const ExtraPairs& extra, ExtraType type, std::string_view key) {
    // The test comes before the decrement, so the unsigned index stops after 0 and an empty list
    // is never entered.
    for (size_t i = extra.size(); i-- > 0;) {
        if (extra[i].first != key) continue;
        // Reading Int from (n, 5), (n, x) gives 5, because the later pair does not parse.
        if (std::optional<std::any> v = ParseValue(extra[i].second, type)) return *v;
    }
    return {};
}

}  // namespace Game
