// Compound table cells: the first byte picks the column kind (a list of ints, floats or texts, an
// object, a list of objects); then come the field names of the column, ended by
// a line break (their types follow from the record), and the rest is the cell, read as
// ConfigRowReader reads it.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BaseLib/ConfigHelper/ConfigHelper.h"
#include "FuzzSupport.h"

// A nested record with the member names the game's records use most; outside an unnamed namespace,
// as its JSON macro also defines to_json, which nothing here calls.
namespace configcellfuzz {

struct Record {
    int32_t Id = 0;
    int32_t Num = 0;
    int32_t Weight = 0;
    std::string Key;
    float Value = 0;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Record, Id, Num, Weight, Key, Value)
};

}  // namespace configcellfuzz

namespace {

// The column types of the field names, as the content build writes them from the same schema as
// the record: a name the record does not have is read as an int (and then skipped by the record).
std::string TypesOf(std::string_view fields) {
    std::string types;
    size_t start = 0;
    for (;;) {
        const size_t comma = fields.find(',', start);
        const std::string_view name = fields.substr(start, comma == std::string_view::npos ? comma : comma - start);
        if (start > 0) types += ',';
        types += name == "Key" ? "string" : name == "Value" ? "float" : "int";
        if (comma == std::string_view::npos) return types;
        start = comma + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    using BaseLib::ConfigHelper;
    using configcellfuzz::Record;
    fuzzsupport::Input in(data, size);
    const uint8_t kind = in.Byte() % 5;
    const std::string fields(in.Until('\n'));
    const std::string types = TypesOf(fields);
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
