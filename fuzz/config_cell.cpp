// Compound table cells: the first byte picks the column kind (a list of ints, floats or texts, an
// object, a list of objects); then come the field names and the field types of the column, each
// ended by a line break, and the rest is the cell, read as ConfigRowReader reads it.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BaseLib/ConfigHelper/ConfigHelper.h"
#include "FuzzSupport.h"

namespace {

// The member names the game's nested records use most.
struct Record {
    int32_t Id = 0;
    int32_t Num = 0;
    int32_t Weight = 0;
    std::string Key;
    float Value = 0;
    std::vector<int32_t> List;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Record, Id, Num, Weight, Key, Value, List)
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    using BaseLib::ConfigHelper;
    fuzzsupport::Input in(data, size);
    const uint8_t kind = in.Byte() % 6;
    const std::string fields(in.Until('\n'));
    const std::string types(in.Until('\n'));
    const std::string cell(in.RestText());
    switch (kind) {
        case 0: {
            std::optional<std::vector<int32_t>> out;
            ConfigHelper::ReadList(cell, "int", out);
            break;
        }
        case 1: {
            std::optional<std::vector<float>> out;
            ConfigHelper::ReadList(cell, "float", out);
            break;
        }
        case 2: {
            std::optional<std::vector<std::string>> out;
            if (ConfigHelper::ReadList(cell, "string", out) && out) {
                // Every piece between "|" comes back as it was written.
                size_t pieces = 1;
                for (char c : cell) pieces += c == '|';
                if (out->size() != pieces) fuzzsupport::Broken("a text list lost or gained elements");
            }
            break;
        }
        case 3: {
            std::optional<std::vector<Record>> out;
            ConfigHelper::ReadList(cell, types, out);
            break;
        }
        case 4: {
            std::optional<Record> out;
            ConfigHelper::ReadObj(cell, fields, types, out);
            break;
        }
        default: {
            std::optional<std::vector<Record>> out;
            ConfigHelper::ReadMap(cell, fields, types, out);
            break;
        }
    }
    return 0;
}
