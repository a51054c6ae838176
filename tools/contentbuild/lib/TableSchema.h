// The schema of one configuration table (content/tables/schema/<Name>.json): the table name and its
// columns in file order, each with its byte encoding and, for list columns, the cell notation.
//
//   {"name": "Buff", "fields": [
//       {"name": "ID", "type": "int"},
//       {"name": "TriggerRate", "type": "float", "default": 1},
//       {"name": "Effect", "type": "string"},
//       {"name": "Buffs", "type": "list", "element": "int"},
//       {"name": "Reward", "type": "obj", "fields": "Id,Num", "types": "int,int"},
//       {"name": "AttrList", "type": "map", "fields": "Key,Value", "types": "string,float"}]}
//
// Types: sbyte, byte, bool, short, ushort, int, uint, float, long, ulong, double, string, and the
// list columns list / obj / map, which are stored as text in the cell notation of ConfigHelper.
// The first column must be "ID" of type int. The same schema makes the client's row type of the
// table (RowTypeGenerator), so a table's columns are written here only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/contentbuild/lib/BuildReport.h"

namespace contentbuild {

enum class FieldType { SByte, Byte, Bool, Short, UShort, Int, UInt, Float, Long, ULong, Double, String, List, Obj, Map };

class TableSchema {
public:
    struct Field {
        std::string name;
        FieldType type = FieldType::Int;
        std::string element;  // list: element type
        std::string fields;   // obj / map: field names
        std::string types;    // obj / map: field types
        std::optional<nlohmann::json> defaultValue;
    };

    std::string name;
    std::vector<Field> fields;

    // nullopt, with the problems in `report`, for a schema that does not describe a table.
    static std::optional<TableSchema> Parse(const std::string& text, const std::string& label, BuildReport& report);
    // True for the text-encoded types (string and the list columns).
    static bool IsText(FieldType t) { return t == FieldType::String || t == FieldType::List || t == FieldType::Obj || t == FieldType::Map; }
};

}  // namespace contentbuild
