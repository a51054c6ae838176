// One schema per table drives both the content build's compiler and the client's row records:
// every record's columns (its Fields) must be its schema's fields, one by one, and a row written
// by the compiler from the schema must read back into the record member by member.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "Game/Config/BuffConfig.h"
#include "Game/Config/SkillConfig.h"
#include "Hotfix/Config/GameTables.h"
#include "engine/Content/ContentTestSupport.h"
#include "tools/contentbuild/lib/TableCompiler.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const fs::path kTables = fs::path(LB_SOURCE_DIR) / "content" / "tables";

json SchemaFile(const std::string& name) {
    std::ifstream in(kTables / "schema" / (name + ".json"));
    std::stringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str(), nullptr, false);
}

// The schema's fields without what only the compiler uses (defaults).
json SchemaLayout(const json& schema) {
    json out = json::array();
    for (auto f : schema["fields"]) {
        f.erase("default");
        out.push_back(f);
    }
    return out;
}

TEST(ConfigRecordsTest, EveryRecordReadsTheColumnsOfItsSchema) {
    size_t tables = 0;
    gametables::AllTables::ForEach([&]<class Config>() {
        ++tables;
        const std::string name = Config::kName;
        json schema = SchemaFile(name);
        ASSERT_TRUE(schema.is_object()) << "no schema for " << name;
        EXPECT_EQ(schema["name"], name);
        json layout = gametables::Layout<typename Config::DefType>();
        json expected = SchemaLayout(schema);
        ASSERT_EQ(layout.size(), expected.size()) << name << ": " << layout.dump() << "\nschema: " << expected.dump();
        for (size_t i = 0; i < layout.size(); ++i) EXPECT_EQ(layout[i], expected[i]) << name << " column " << i + 1;
    });
    EXPECT_EQ(tables, 39u);
}

// A cell for every schema field type, distinct per column, exercising the cell notation.
json SampleCell(const json& field, size_t k) {
    const std::string type = field["type"];
    if (type == "int") return static_cast<int>(100 + k);
    if (type == "float") return static_cast<double>(k) + 0.5;
    if (type == "bool") return true;
    if (type == "string") return "text " + std::to_string(k);
    auto value = [&](const std::string& t, size_t j) -> std::string {
        if (t == "int") return j == 0 ? std::to_string(k) : j == 1 ? "+2" : "250%";
        if (t == "float") return j == 0 ? "1.5" : "50%";
        return j == 0 ? "Attack" : "say \"hi\"";
    };
    if (type == "list") return value(field["element"], 0) + "|" + value(field["element"], 1) + "|" + value(field["element"], 2);
    std::vector<std::string> types;
    std::stringstream ts(field["types"].get<std::string>());
    for (std::string t; std::getline(ts, t, ',');) types.push_back(t);
    auto object = [&](size_t j) {
        std::string s;
        for (size_t i = 0; i < types.size(); ++i) s += (i ? "," : "") + value(types[i], (i + j) % 3);
        return s;
    };
    return type == "obj" ? object(0) : object(0) + "|" + object(1);
}

// The client's JSON of a cell (what ConfigHelper hands to the JSON reader).
json CellJson(const json& field, const json& cell) {
    const std::string type = field["type"];
    if (type == "list") return json::parse(BaseLib::ConfigHelper::FormatList(cell.get<std::string>(), field["element"].get<std::string>()));
    if (type == "obj")
        return json::parse(BaseLib::ConfigHelper::FormatObj(cell.get<std::string>(), field["fields"].get<std::string>(),
                                                            field["types"].get<std::string>()));
    if (type == "map")
        return json::parse(BaseLib::ConfigHelper::FormatMap(cell.get<std::string>(), field["fields"].get<std::string>(),
                                                            field["types"].get<std::string>()));
    return cell;
}

// Every member of a nested record was in the cell with its value; every value of the cell reached
// a member, except where a table drops one on purpose.
void ExpectSameObject(const json& member, const json& cell, const std::string& where, const std::set<std::string>& dropped) {
    for (const auto& [k, v] : member.items()) {
        ASSERT_TRUE(cell.contains(k)) << where << ": member " << k << " is not a key of the cell " << cell.dump();
        EXPECT_EQ(v, cell[k]) << where << "." << k;
    }
    for (const auto& [k, v] : cell.items())
        if (!dropped.count(k)) {
            EXPECT_TRUE(member.contains(k)) << where << ": the cell's " << k << " reaches no member";
        }
}

TEST(ConfigRecordsTest, RowsWrittenByTheContentBuildReadBackIntoEveryRecord) {
    gametables::AllTables::ForEach([&]<class Config>() {
        const std::string name = Config::kName;
        json schema = SchemaFile(name);
        ASSERT_TRUE(schema.is_object()) << name;
        json row = json::object();
        for (size_t k = 0; k < schema["fields"].size(); ++k) {
            const json& f = schema["fields"][k];
            row[f["name"].get<std::string>()] = f["name"] == "ID" ? json(1) : SampleCell(f, k + 1);
        }
        contentbuild::BuildReport report;
        auto parsed = contentbuild::TableSchema::Parse(schema.dump(), name, report);
        ASSERT_TRUE(parsed) << name;
        auto source = contentbuild::TableSource::FromJson(json::array({row}).dump(), name, report);
        ASSERT_TRUE(source) << name;
        auto bytes = contentbuild::TableCompiler::Compile(*parsed, *source, report);
        ASSERT_TRUE(bytes) << name << ": " << (report.Errors().empty() ? "" : report.Errors()[0]);

        Config table;
        ASSERT_TRUE(table.Deserialize(*bytes)) << name;
        ASSERT_EQ(Config::GetDefDic().Size(), 1u) << name;
        const auto* def = Config::Get(1);
        ASSERT_NE(def, nullptr) << name;
        json members = gametables::Members(*def);
        // IdleReward's battle rewards are read into {Id, Num}; the cell's Type has no member.
        const std::set<std::string> dropped = name == "IdleReward" ? std::set<std::string>{"Type"} : std::set<std::string>{};
        for (const auto& f : schema["fields"]) {
            const std::string col = f["name"];
            const std::string where = name + "." + col;
            json expect = CellJson(f, row[col]);
            const json& got = members[col];
            if (expect.is_object()) {
                ExpectSameObject(got, expect, where, {});
            } else if (expect.is_array() && !expect.empty() && expect[0].is_object()) {
                ASSERT_EQ(got.size(), expect.size()) << where;
                for (size_t i = 0; i < got.size(); ++i) ExpectSameObject(got[i], expect[i], where, col == "BattleReward" ? dropped : std::set<std::string>{});
            } else {
                EXPECT_EQ(got, expect) << where;
            }
        }
    });
}

// A few rows of every built table (first, middle and last) as the content build wrote them, with the
// values the row records read from them when the file was made. A schema change that changes how a
// table's bytes read is meant to fail here: the file is then made again, with the new rows' values.
json RecordedRows() {
    std::ifstream in(fs::path(LB_TEST_DATA) / "tables" / "RowValues.json");
    return json::parse(in, nullptr, false);
}

std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

TEST(ConfigRecordsTest, RecordedRowsOfEveryBuiltTableReadIntoTheRecordedValues) {
    const json recorded = RecordedRows();
    ASSERT_TRUE(recorded.is_object());
    size_t tables = 0;
    gametables::AllTables::ForEach([&]<class Config>() {
        ++tables;
        const std::string name = Config::kName;
        ASSERT_TRUE(recorded.contains(name)) << name;
        Config table;
        ASSERT_TRUE(table.Deserialize(FromHex(recorded[name]["bytes"]))) << name;
        json rows = json::array();
        for (const auto& def : Config::GetDefDic()) rows.push_back(gametables::Members(def));
        EXPECT_EQ(rows, recorded[name]["rows"]) << name;
    });
    EXPECT_EQ(tables, recorded.size());
}

// The battle's own "Skill" and "Buff" rows come from the same schemas as the game data's copies.
TEST(ConfigRecordsTest, TheBattlesOwnRowsReadTheColumnsOfTheirSchemasAndTheRecordedValues) {
    const json recorded = RecordedRows();
    ASSERT_TRUE(recorded.is_object());
    auto check = [&]<class Config>(const std::string& name) {
        SCOPED_TRACE(name);
        EXPECT_EQ(gametables::Layout<typename Config::DefType>(), SchemaLayout(SchemaFile(name)));
        ASSERT_TRUE(Config().Deserialize(FromHex(recorded[name]["bytes"])));
        json rows = json::array();
        for (const auto& def : Config::GetDefDic()) rows.push_back(gametables::Members(def));
        EXPECT_EQ(rows, recorded[name]["rows"]);
        Config::ClearForTests();
    };
    check.template operator()<Game::SkillConfig>("Skill");
    check.template operator()<Game::BuffConfig>("Buff");
}

}  // namespace
