// The shape every configuration table shares, so that a table class is only its name:
//
//   struct BuffDef {
//       int32_t ID = 0;
//       float TriggerRate = 0;
//       std::optional<std::vector<AttrListClass>> AttrList;
//       bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
//           ID = ByteUtil::ReadSignedInt(bytes, byteIndex);
//           TriggerRate = ByteUtil::ReadFloat(bytes, byteIndex);
//           std::string attr = ByteUtil::ReadString(bytes, byteIndex);
//           if (ByteUtil::Failed(byteIndex)) return false;
//           return ConfigHelper::ReadMap(attr, "Key,Value", "string,float", AttrList);
//       }
//   };
//   class BuffConfig : public BaseLib::ConfigTable<BuffConfig, BuffDef> {
//   public:
//       std::string GetConfigName() const override { return "Buff"; }
//   };
//
// The rows live in one class-wide map per table class (shared by all its instances), filled by
// Deserialize and read through the static Get and GetDefDic.
//
// File: a signed 32-bit little-endian row count, then the rows back to back, each read by its row
// record's Parse. A count of 0 or below is an empty table; bytes after the last row are ignored.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "BaseLib/ConfigHelper/BaseConfig.h"
#include "BaseLib/ConfigHelper/ByteUtil.h"
#include "BaseLib/ConfigHelper/ConfigDefDic.h"
#include "BaseLib/ConfigHelper/ConfigRowReader.h"
#include "engine/Platform/Log.h"

namespace BaseLib {

// Replaces the rows of `dic` with those of `bytes`. On failure (a row running past the end of the
// data, a cell the JSON reader rejects, an ID seen before) it logs the table name, the row and, for
// rows that list their columns (ConfigRowReader), the column, and answers false; the rows read
// before the failing one stay. `failure`, when given, receives the logged text.
template <class Def>
bool ReadConfigRows(std::string_view tableName, std::span<const uint8_t> bytes, ConfigDefDic<Def>& dic,
                    std::string* failure = nullptr) {
    auto fail = [&](std::string message) {
        engine::Log::Error(message);
        if (failure) *failure = std::move(message);
        return false;
    };
    if (failure) failure->clear();
    dic.Clear();
    int32_t index = 0;
    int32_t count = ByteUtil::ReadSignedInt(bytes, index);
    if (ByteUtil::Failed(index))
        return fail(fmt::format("Config {}: the file is too short for a row count ({} bytes)", tableName, bytes.size()));
    // Every row holds at least its 4-byte ID, which bounds what a damaged count can reserve.
    if (count > 0) dic.Reserve(std::min(static_cast<size_t>(count), bytes.size() / 4));
    for (int32_t row = 0; row < count; ++row) {
        int32_t start = index;
        Def def{};
        bool parsed = false;
        std::string column;
        if constexpr (requires(Def& d, ConfigRowReader& r) { d.Fields(r); }) {
            ConfigRowReader reader(bytes, index);
            def.Fields(reader);
            parsed = reader.Ok();
            if (!parsed) column = fmt::format(", column {}", reader.BadColumn());
        } else {
            parsed = def.Parse(bytes, index);
        }
        if (ByteUtil::Failed(index))
            return fail(fmt::format("Config {}: row {} of {} runs past the end of the data (it starts at byte {} of {}){}",
                                    tableName, row + 1, count, start, bytes.size(), column));
        if (!parsed)
            return fail(fmt::format("Config {}: row {} of {} (ID {}) has a cell that cannot be read{}", tableName, row + 1,
                                    count, def.ID, column));
        int32_t id = def.ID;
        if (!dic.Add(std::move(def))) return fail(fmt::format("Config {}: row {} repeats the ID {}", tableName, row + 1, id));
    }
    return true;
}

template <class Derived, class Def>
class ConfigTable : public BaseConfig {
public:
    using DefType = Def;
    using DefDic = ConfigDefDic<Def>;

    bool Deserialize(std::span<const uint8_t> bytes) override {
        return ReadConfigRows(GetConfigName(), bytes, _defDic(), &m_lastError);
    }
    const std::string& LastError() const override { return m_lastError; }

    // The row with that id, or nullptr.
    static const Def* Get(int32_t ID) { return _defDic().Get(ID); }
    // Every row, in file order.
    static const DefDic& GetDefDic() { return _defDic(); }

protected:
    static DefDic& _defDic() {
        static DefDic dic;
        return dic;
    }

    // What the last failed Deserialize logged; a derived table that checks more sets it too.
    std::string m_lastError;
};

}  // namespace BaseLib
