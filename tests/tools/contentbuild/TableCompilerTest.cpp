/*
 * Compiles table sources against their schemas, then either reads the bytes back with the client's
 * own readers or checks the message that refused them. The bytes hold the row count and then the
 * cells in schema order without names, so a reader has to ask for the same types in the same
 * order. One test compiles the sample tables of the source tree. The CompileTest fixture takes a
 * small table "T" through schema, source and compiler, and its report collects messages until a
 * test replaces it.
 */
#include "tools/contentbuild/lib/TableCompiler.h"

#include <fstream>

#include <gtest/gtest.h>

#include "BaseLib/ConfigHelper/ConfigHelper.h"
#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Game/Config/AttrListClass.h"
#include "engine/Content/ContentTestSupport.h"
#include "tools/contentbuild/ContentBuildTestSupport.h"

namespace {

using BaseLib::ByteUtil;
using BaseLib::ConfigHelper;
using contentbuild::BuildReport;
using contentbuild::TableCompiler;
using contentbuild::TableSchema;
using contentbuild::TableSource;
using Game::AttrListClass;

// The row layout of the sample skill table (content/tables/schema/Skill.json).
struct SampleSkillDef {
    // The members stand in column order, but what matters for reading is the order of the calls in
    // Parse.
    int32_t ID = 0, SkillType = 0, DamageType = 0, BulletType = 0;
    // The list columns are optional because an empty cell is kept apart from a list: a skill
    // without buffs has no value here, not a vector of size 0.
    std::optional<std::vector<std::string>> SkillConfigRes;
    int32_t SkillCdType = 0;
    float SkillTime = 0, SkillCd = 0, BurstTime = 0, SkillDamageBase = 0, DamageTime = 0;
    int32_t DamageCount = 0;
    float DamageRadius = 0, BulletSpeed = 0;
    std::optional<std::vector<int32_t>> SkillBuffs;
    std::optional<std::vector<AttrListClass>> AttrList;

    // Every read moves `i` on to the next cell, so leaving out, adding or swapping a call shifts
    // all the columns after it.
    bool Parse(std::span<const uint8_t> b, int32_t& i) {
        ID = ByteUtil::ReadSignedInt(b, i);
        SkillType = ByteUtil::ReadSignedInt(b, i);
        DamageType = ByteUtil::ReadSignedInt(b, i);
        BulletType = ByteUtil::ReadSignedInt(b, i);
        // List and map cells are stored as text. The text has to be taken at its place in the row,
        // between BulletType and SkillCdType, while turning it into a list can wait until the
        // whole row has been read.
        std::string res = ByteUtil::ReadString(b, i);
        SkillCdType = ByteUtil::ReadSignedInt(b, i);
        SkillTime = ByteUtil::ReadFloat(b, i);
        SkillCd = ByteUtil::ReadFloat(b, i);
        BurstTime = ByteUtil::ReadFloat(b, i);
        SkillDamageBase = ByteUtil::ReadFloat(b, i);
        DamageTime = ByteUtil::ReadFloat(b, i);
        DamageCount = ByteUtil::ReadSignedInt(b, i);
        DamageRadius = ByteUtil::ReadFloat(b, i);
        BulletSpeed = ByteUtil::ReadFloat(b, i);
        std::string buffs = ByteUtil::ReadString(b, i);
        std::string attrs = ByteUtil::ReadString(b, i);
        // One check after the last read covers all of them, as the failure is told from the
        // position. It comes before the lists are parsed, so text from a broken row is not
        // interpreted.
        if (ByteUtil::Failed(i)) return false;
        // The first cell that cannot be parsed ends the chain and fails the row. The element types
        // and the member names Key and Value given here have to agree with the schema and with
        // AttrListClass.
        return ConfigHelper::ReadList(res, "string", SkillConfigRes) && ConfigHelper::ReadList(buffs, "int", SkillBuffs) &&
               ConfigHelper::ReadMap(attrs, "Key,Value", "string,float", AttrList);
    }
};

// The table passes itself as a template argument, which gives it a static Get of its own. The rows
// are found through the class, not through an object.
class SampleSkillConfig : public BaseLib::ConfigTable<SampleSkillConfig, SampleSkillDef> {
public:
    std::string GetConfigName() const override { return "Skill"; }
};

TEST(TableCompilerTest, SampleTablesCompileAndReadBack) {
    BuildReport report;
    auto tables = TableCompiler::CompileFolder(std::filesystem::path(LB_SOURCE_DIR) / "content" / "tables", report);
    ASSERT_TRUE(tables) << (report.Errors().empty() ? "" : report.Errors()[0]);
    // Points into `tables`, which therefore has to stay alive and unchanged while `skill` is used.
    const TableCompiler::Table* skill = nullptr;
    for (const auto& t : *tables)
        if (t.name == "Skill") skill = &t;
    ASSERT_NE(skill, nullptr);
    // The object that loads the rows is a temporary and is gone after this line. The Get calls
    // below still find the rows, since they are kept outside it.
    ASSERT_TRUE(SampleSkillConfig().Deserialize(skill->bytes));
    const auto* s = SampleSkillConfig::Get(1002);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(*s->SkillConfigRes, (std::vector<std::string>{"Skill_1002", "Skill_1002_b"}));
    EXPECT_EQ(*s->SkillBuffs, (std::vector<int32_t>{2001, 2002}));
    ASSERT_EQ(s->AttrList->size(), 2u);
    EXPECT_EQ((*s->AttrList)[0].Key, "Attack");
    EXPECT_FLOAT_EQ((*s->AttrList)[1].Value, 0.1f);
    EXPECT_FLOAT_EQ(s->DamageRadius, 1.5f);
    const auto* plain = SampleSkillConfig::Get(1001);
    ASSERT_NE(plain, nullptr);
    // Skill 1001 is the counterpart of 1002: without buffs and attributes, both columns come back
    // without a value.
    EXPECT_FALSE(plain->SkillBuffs);
    EXPECT_FALSE(plain->AttrList);
    EXPECT_EQ(SampleSkillConfig::Get(1003)->DamageCount, 1);  // schema default
}

// Takes the table "T" through the three steps that lead from text to bytes. The report is not
// cleared between calls, so a test that compiles more than once and looks at the messages has to
// assign a new one first.
class CompileTest : public ::testing::Test {
protected:
    // One table "T" with an ID column and one column of the given schema text.
    std::optional<std::vector<uint8_t>> CompileOne(const std::string& field, const std::string& rowsJson) {
        // `field` is pasted into the list of fields as it is, so it can also hold several columns
        // separated by commas.
        auto schema = TableSchema::Parse(R"({"name":"T","fields":[{"name":"ID","type":"int"},)" + field + "]}", "T.json", report);
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // one, hence the expectation and the separate return. The expectation also keeps a test
        // that expects a refusal from passing just because its schema or its rows were not
        // readable.
        EXPECT_TRUE(schema);
        if (!schema) return std::nullopt;
        auto source = TableSource::FromJson(rowsJson, "T", report);
        EXPECT_TRUE(source);
        if (!source) return std::nullopt;
        return TableCompiler::Compile(*schema, *source, report);
    }
    std::string Errors() const { return contenttest::ErrorText(report); }
    BuildReport report;
};

TEST_F(CompileTest, BadCellsNameTableRowAndColumn) {
    struct Case {
        const char* field;
        const char* cell;  // JSON value of column C
        const char* message;
    };
    // The numbers lie just outside what the type holds or well beyond it: byte ends at 255, short
    // begins at -32768, int ends at 2147483647 and float near 3.4e38. In lists and maps "|"
    // separates the elements and "," the values of an object, both counted from 1. So "1|2.5"
    // fails at element 2, and "1,2|3,4,5" at object 2, which has three values for two fields.
    const Case cases[] = {
        {R"({"name":"C","type":"int"})", "3000000000", "out of the range of int"},
        {R"({"name":"C","type":"int"})", "1.5", "not an integer"},
        {R"({"name":"C","type":"int"})", "\"12abc\"", "is not a number"},
        {R"({"name":"C","type":"int"})", "null", "no value"},
        {R"({"name":"C","type":"byte"})", "256", "out of the range of byte"},
        {R"({"name":"C","type":"short"})", "-40000", "out of the range of short"},
        {R"({"name":"C","type":"uint"})", "-1", "out of the range of uint"},
        {R"({"name":"C","type":"float"})", "1e39", "does not fit a float"},
        {R"({"name":"C","type":"float"})", "[1]", "is not a number"},
        {R"({"name":"C","type":"bool"})", "\"maybe\"", "not true or false"},
        {R"({"name":"C","type":"string"})", "{\"a\":1}", "is not a text"},
        {R"({"name":"C","type":"list","element":"int"})", "\"1|x\"", "not valid JSON"},
        {R"({"name":"C","type":"list","element":"int"})", "\"1|2.5\"", "element 2 2.5 is not a 32-bit integer"},
        {R"({"name":"C","type":"list","element":"int"})", "\"1||2\"", "not valid JSON"},
        {R"({"name":"C","type":"list","element":"int"})", "\"x%\"", "element 1: \"x%\" is not an int percentage"},
        {R"({"name":"C","type":"list","element":"float"})", "\"1|abc\"", "not valid JSON"},
        {R"({"name":"C","type":"list","element":"bool"})", "\"true|1\"", "element 2 1 is not true or false"},
        {R"({"name":"C","type":"obj","fields":"Id,Num","types":"int,int"})", "\"1,2,3\"", "3 values for the 2 fields"},
        {R"({"name":"C","type":"obj","fields":"Id,Num","types":"int,int"})", "\"a,2\"", "not valid JSON"},
        {R"({"name":"C","type":"obj","fields":"Key,Value","types":"string,float"})", "\"Atk,x%\"", "Value: \"x%\" is not a float percentage"},
        {R"({"name":"C","type":"map","fields":"Id,Num","types":"int,int"})", "\"1,2|3,4,5\"", "object 2: 3 values"},
        {R"({"name":"C","type":"map","fields":"Id,Num","types":"int,int"})", "\"1,2|3,1.5\"", "object 2: Num 1.5 is not a 32-bit integer"},
    };
    for (const auto& c : cases) {
        report = BuildReport();
        // The cell is pasted as raw JSON, so a number, null, an array or a quoted text reaches the
        // compiler as that kind of value. The row has the ID 2 but is reported as row 1: messages
        // count positions, not IDs.
        const std::string rows = std::string(R"([{"ID":2,"C":)") + c.cell + "}]";
        contenttest::LogCapture log;
        EXPECT_FALSE(CompileOne(c.field, rows)) << c.field << " " << c.cell;
        ASSERT_FALSE(report.Errors().empty()) << c.field << " " << c.cell;
        const std::string& e = report.Errors()[0];
        EXPECT_NE(e.find("table T, row 1, column C: "), std::string::npos) << e;
        EXPECT_NE(e.find(c.message), std::string::npos) << c.field << " " << c.cell << ": " << e;
    }
}

TEST_F(CompileTest, WholeRowProblems) {
    // The default lets the rows leave out C, so the repeated ID is the only problem. The message
    // names the row that repeats it and the row that had it first.
    EXPECT_FALSE(CompileOne(R"({"name":"C","type":"int","default":0})", R"([{"ID":1},{"ID":1}])"));
    EXPECT_NE(Errors().find("table T, row 2, column ID: the ID 1 is already used by row 1"), std::string::npos) << Errors();
    // Without a new report the next search would also run over the message about the ID.
    report = BuildReport();
    EXPECT_FALSE(CompileOne(R"({"name":"C","type":"int","default":0})", R"([{"ID":1,"Typo":3}])"));
    EXPECT_NE(Errors().find("table T, row 1, column Typo: not a column of the table"), std::string::npos) << Errors();
}

TEST_F(CompileTest, EveryCellNotationIsWrittenAsItsText) {
    // Six columns go in through the one argument. The row leaves out F, which then takes its
    // default 0.25, and writes the bool in capitals.
    auto bytes = CompileOne(
        R"({"name":"L","type":"list","element":"int"},{"name":"S","type":"list","element":"string"},)"
        R"({"name":"O","type":"obj","fields":"Id,Num","types":"int,int"},{"name":"M","type":"map","fields":"Key,Value","types":"string,float"},)"
        R"({"name":"F","type":"float","default":0.25},{"name":"B","type":"bool","default":false})",
        R"([{"ID":7,"L":"5%|+3","S":"say \"hi\"|b","O":"1001,5","M":"Attack,0.5|CriticalRate,10%","B":"TRUE"}])");
    ASSERT_TRUE(bytes) << Errors();
    std::span<const uint8_t> b(*bytes);
    int32_t i = 0;
    // The row count comes before the first row: 1, then the ID 7.
    EXPECT_EQ(ByteUtil::ReadSignedInt(b, i), 1);
    EXPECT_EQ(ByteUtil::ReadSignedInt(b, i), 7);
    // The cell arrives exactly as it was typed. The compiler checks "5%|+3" but neither works out
    // the percentage nor drops the plus sign; that is left to the reader of the text.
    EXPECT_EQ(ByteUtil::ReadString(b, i), "5%|+3");
    EXPECT_EQ(ByteUtil::ReadString(b, i), "say \"hi\"|b");
    EXPECT_EQ(ByteUtil::ReadString(b, i), "1001,5");
    EXPECT_EQ(ByteUtil::ReadString(b, i), "Attack,0.5|CriticalRate,10%");
    EXPECT_FLOAT_EQ(ByteUtil::ReadFloat(b, i), 0.25f);
    EXPECT_TRUE(ByteUtil::ReadBoolean(b, i));
    // The position has reached the end, so nothing follows the last column.
    EXPECT_EQ(i, static_cast<int32_t>(b.size()));
}

TEST_F(CompileTest, EmptyObjectValuesAreWarningsOnly) {
    // "1001,,5" still splits into three values for the three fields, so the count is right and
    // only B is empty. A wrong count would be an error.
    auto bytes = CompileOne(R"({"name":"O","type":"obj","fields":"A,B,C","types":"int,int,int"})", R"([{"ID":1,"O":"1001,,5"}])");
    ASSERT_TRUE(bytes) << Errors();
    ASSERT_EQ(report.Warnings().size(), 1u);
    EXPECT_NE(report.Warnings()[0].find("table T, row 1, column O: value 2 (B) is empty"), std::string::npos);
}

TEST_F(CompileTest, CsvSourcesNameTheLine) {
    auto schema = TableSchema::Parse(R"({"name":"T","fields":[{"name":"ID","type":"int"},{"name":"N","type":"int"}]})", "T.json", report);
    ASSERT_TRUE(schema);
    auto source = TableSource::FromCsv("ID,N\n1,2\n\n2,x\n", "T", report);
    ASSERT_TRUE(source);
    EXPECT_FALSE(TableCompiler::Compile(*schema, *source, report));
    EXPECT_NE(Errors().find("table T, row 2 (line 4), column N: \"x\" is not a number"), std::string::npos) << Errors();
}

TEST_F(CompileTest, SchemaProblems) {
    // The schemas without a remark fail on an unknown type, a list without its element type, two
    // field names with one type, a column name used twice, a missing table name, and text that is
    // no JSON.
    const char* schemas[] = {
        R"({"name":"T","fields":[{"name":"Id","type":"int"}]})",          // first field not ID
        R"({"name":"T","fields":[{"name":"ID","type":"float"}]})",        // ID not int
        R"({"name":"T","fields":[{"name":"ID","type":"int"},{"name":"X","type":"decimal"}]})",
        R"({"name":"T","fields":[{"name":"ID","type":"int"},{"name":"X","type":"list"}]})",
        R"({"name":"T","fields":[{"name":"ID","type":"int"},{"name":"X","type":"map","fields":"A,B","types":"int"}]})",
        R"({"name":"T","fields":[{"name":"ID","type":"int"},{"name":"ID","type":"int"}]})",
        R"({"fields":[]})",
        "not json",
    };
    for (const char* s : schemas) {
        // A report for each schema, so that the check of Ok() cannot be met by the error of an
        // earlier one. A refusal has to leave a message as well as return nothing.
        BuildReport r;
        EXPECT_FALSE(TableSchema::Parse(s, "T.json", r)) << s;
        EXPECT_FALSE(r.Ok()) << s;
    }
}

TEST(TableFolderTest, MissingAndUnpairedSourcesFail) {
    contenttest::TempDir dir;
    // An ofstream does not create folders, so the schema folder has to exist before the file is
    // opened.
    std::filesystem::create_directories(dir / "schema");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before CompileFolder reads it.
    std::ofstream(dir / "schema" / "A.json") << R"({"name":"A","fields":[{"name":"ID","type":"int"}]})";
    std::ofstream(dir / "Orphan.csv") << "ID\n1\n";
    BuildReport report;
    EXPECT_FALSE(TableCompiler::CompileFolder(dir.Path(), report));
    std::string all;
    for (const auto& e : report.Errors()) all += e + "\n";
    // Both problems are reported by one run: the folder is checked to the end instead of stopping
    // at the first table that fails.
    EXPECT_NE(all.find("table A: needs exactly one source"), std::string::npos) << all;
    EXPECT_NE(all.find("Orphan.csv has no schema"), std::string::npos) << all;
}

}  // namespace
