// Reads one row of a table file column by column, and remembers the first column that could not
// be read, so that a damaged table is reported with its row and its column.
//
// A row record lists its columns once, in file order, in a member template that any reader with
// the same operations can walk (the tests walk it with readers that record the layout):
//
//   struct RewardsDef {
//       int32_t ID = 0;
//       std::optional<std::vector<RewardClass>> Reward;
//       template <class Reader>
//       void Fields(Reader& r) {
//           r.Int("ID", ID);
//           r.Map("Reward", "Id,Num,Weight", "int,int,int", Reward);
//       }
//       bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
//           return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
//       }
//   };
//
// Compound columns (List, Obj, Map) are text fields in the cell notation of ConfigHelper; an empty
// cell leaves the member unset. Once a column fails, the later columns are not read. Column names
// must be string literals (the reader keeps the pointer).
//
// Hot path of the table load: the reader allocates nothing of its own; each text field is one
// string, each compound cell goes through ConfigHelper's reused builders and the JSON reader.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BaseLib/ConfigHelper/ByteUtil.h"
#include "BaseLib/ConfigHelper/ConfigHelper.h"

namespace BaseLib {

class ConfigRowReader {
public:
    ConfigRowReader(std::span<const uint8_t> bytes, int32_t& byteIndex) : m_bytes(bytes), m_index(byteIndex) {}

    void Int(const char* name, int32_t& out) {
        if (Go()) Check(name, out = ByteUtil::ReadSignedInt(m_bytes, m_index));
    }
    void Float(const char* name, float& out) {
        if (Go()) Check(name, out = ByteUtil::ReadFloat(m_bytes, m_index));
    }
    void Bool(const char* name, bool& out) {
        if (Go()) Check(name, out = ByteUtil::ReadBoolean(m_bytes, m_index));
    }
    void String(const char* name, std::string& out) {
        if (Go()) Check(name, out = ByteUtil::ReadString(m_bytes, m_index));
    }
    // A list cell of element type `element` ("int", "float" or "string").
    template <class T>
    void List(const char* name, const char* element, std::optional<std::vector<T>>& out) {
        if (!Text(name)) return;
        if (!ConfigHelper::ReadList(m_cell, element, out)) Fail(name);
    }
    // An object cell with the given field names and types ("Id,Num", "int,int").
    template <class T>
    void Obj(const char* name, const char* fields, const char* types, std::optional<T>& out) {
        if (!Text(name)) return;
        if (!ConfigHelper::ReadObj(m_cell, fields, types, out)) Fail(name);
    }
    // A list-of-objects cell with the given field names and types.
    template <class T>
    void Map(const char* name, const char* fields, const char* types, std::optional<std::vector<T>>& out) {
        if (!Text(name)) return;
        if (!ConfigHelper::ReadMap(m_cell, fields, types, out)) Fail(name);
    }

    // True while every column so far was read.
    bool Ok() const { return m_badColumn == nullptr; }
    // The first column that failed, or nullptr.
    const char* BadColumn() const { return m_badColumn; }
    // True when the failure was reading past the end of the data (not a bad cell).
    bool RanPastEnd() const { return ByteUtil::Failed(m_index); }

    // Reads `def` through its Fields template; false when a column failed.
    template <class Def>
    static bool ParseRow(Def& def, std::span<const uint8_t> bytes, int32_t& byteIndex) {
        ConfigRowReader r(bytes, byteIndex);
        def.Fields(r);
        return r.Ok();
    }

private:
    bool Go() const { return m_badColumn == nullptr; }
    template <class V>
    void Check(const char* name, const V&) {
        if (ByteUtil::Failed(m_index)) Fail(name);
    }
    bool Text(const char* name) {
        if (!Go()) return false;
        m_cell = ByteUtil::ReadString(m_bytes, m_index);
        if (ByteUtil::Failed(m_index)) {
            Fail(name);
            return false;
        }
        return true;
    }
    void Fail(const char* name) {
        if (!m_badColumn) m_badColumn = name;
    }

    std::span<const uint8_t> m_bytes;
    int32_t& m_index;
    std::string m_cell;
    const char* m_badColumn = nullptr;
};

}  // namespace BaseLib
