// The row types made from the table schemas: what they cannot express is refused naming the schema
// file and the field (or the manifest and the column), tables that share a row type get one struct,
// and writing them again leaves unchanged headers alone. That every real row type reads the columns
// of its schema is checked by the game data's table tests.
#include "tools/contentbuild/lib/RowTypeGenerator.h"

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "support/TestFiles.h"

namespace {

using contentbuild::BuildReport;
using contentbuild::RowTypeGenerator;
namespace fs = std::filesystem;

// Schema and Manifest write the inputs into one temporary folder, and Generate reads them back
// from there. Writing the same table or the manifest again replaces the file, so a test changes
// its input by calling them again and then Generate. Schema files of other tables stay in place.
class RowTypeGeneratorTest : public ::testing::Test {
protected:
    // The schema of table `name`: ID, then `fields` (JSON objects, comma-separated).
    void Schema(const std::string& name, const std::string& fields) {
        // ID goes in front of whatever the test passes, so the first field in `fields` is field 2
        // in the messages. The comma is added only when there are further fields, which keeps the
        // JSON valid for a table with ID alone.
        testfiles::WriteText(dir / ("schema/" + name + ".json"),
                             R"({"name": ")" + name + R"(", "fields": [{"name": "ID", "type": "int"})" +
                                 (fields.empty() ? "" : ", " + fields) + "]}");
    }
    // A manifest of the namespace "Rows" in the folder "Rows/Def" with the shared record RewardClass.
    void Manifest(const std::string& rows) {
        // `rows` is pasted between the braces of "rows", so it has to be whole members such as
        // "A": {}, "B": {}. There is one manifest file, and the last call decides which tables are
        // listed.
        testfiles::WriteText(dir / "RowTypes.json",
                             R"({"namespace": "Rows", "folder": "Rows/Def", "classes": {"RewardClass": "Rows/Def/RewardClass.h"},
                                 "rows": {)" + rows + "}}");
    }
    std::optional<std::vector<RowTypeGenerator::File>> Generate() {
        // A new report for each run, so Errors() cannot find a message left over from an earlier
        // Generate.
        report = BuildReport();
        return RowTypeGenerator::Generate(dir / "RowTypes.json", fs::path(dir.Path()) / "schema", report);
    }
    std::string Errors() const {
        std::string all;
        for (const auto& e : report.Errors()) all += e + "\n";
        return all;
    }

    testfiles::TempFolder dir;
    BuildReport report;
};

TEST_F(RowTypeGeneratorTest, WhatARowTypeCannotExpressIsRefusedNamingTheSchemaFileAndTheField) {
    struct Case {
        const char* what;
        std::string fields;
        std::string entry;  // the manifest's entry of the table "T"
        // The text starts right after the path: ", field ..." for a problem in the schema, ", row
        // ..." for one in the manifest. The place is worked out from this beginning.
        std::string error;  // after the schema file's path, or after the manifest's
    };
    const std::string reward = R"({"name": "Reward", "type": "map", "fields": "Id,Num", "types": "int,int"})";
    // A record takes the name of its column plus "Class": column R gives RClass, Reward gives
    // RewardClass. Several cases rest on that. With a column Reward in the table, its nested
    // RewardClass hides the shared one of the manifest, so Day1 can no longer ask for the shared
    // record.
    const Case cases[] = {
        {"a type without a reader", R"({"name": "Big", "type": "long"})", "{}", ", field 2 (Big): the client has no reader"},
        {"a keyword", R"({"name": "class", "type": "int"})", "{}", ", field 2 (class): the name is not a C++ identifier"},
        {"a member of every row", R"({"name": "Parse", "type": "int"})", "{}", ", field 2 (Parse): the name is not"},
        {"a record member that is no identifier", R"({"name": "R", "type": "obj", "fields": "Id,2nd", "types": "int,int"})", "{}",
         ", field 2 (R): the member \"2nd\" of RClass"},
        {"a record member named like its record", R"({"name": "R", "type": "map", "fields": "RClass", "types": "int"})", "{}",
         ", field 2 (R): the member \"RClass\" of RClass"},
        {"a record member twice", R"({"name": "R", "type": "map", "fields": "Id,Id", "types": "int,int"})", "{}",
         ", field 2 (R): the member \"Id\" of RClass"},
        {"a record named like a column", reward + R"(, {"name": "RewardClass", "type": "int"})", "{}",
         ", field 2 (Reward): its record RewardClass is named like a column"},
        {"an unknown column", reward, R"({"columns": {"Rewards": {"class": "RewardClass"}}})",
         R"(, row "T": the column "Rewards" is not in)"},
        {"an unknown class", reward, R"({"columns": {"Reward": {"class": "PrizeClass"}}})",
         R"(, row "T", column "Reward": the class "PrizeClass" is not one of "classes")"},
        {"a class for a list", R"({"name": "L", "type": "list", "element": "int"})", R"({"columns": {"L": {"class": "RewardClass"}}})",
         R"(, row "T", column "L": a class is for obj and map columns only)"},
        {"a shared record hidden by a nested one", reward + R"(, {"name": "Day1", "type": "map", "fields": "Id,Num", "types": "int,int"})",
         R"({"columns": {"Day1": {"class": "RewardClass"}}})", R"(, row "T", column "Day1": the shared RewardClass is hidden)"},
        {"an unknown key", "", R"({"abuot": "a typo"})", R"(, row "T": unknown key "abuot")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are written anew for each case, so a case never sees the fields or the entry
        // of the one before.
        Schema("T", c.fields);
        Manifest(R"("T": )" + c.entry);
        EXPECT_FALSE(Generate());
        // rfind with position 0 matches only at the start. ", row \"T\": unknown key" is therefore
        // looked for behind RowTypes.json, and ", field 2 (Big)" behind schema/T.json.
        const std::string place = c.error.rfind(", row", 0) == 0 ? dir / "RowTypes.json" : dir / "schema/T.json";
        EXPECT_NE(Errors().find(place + c.error), std::string::npos) << Errors();
    }
}

// Two tables give three headers: the struct LangDef in its own file, and for each table a header
// that carries the table's name.
TEST_F(RowTypeGeneratorTest, TablesWithTheSameColumnsShareOneRowTypeAndEachKeepsItsName) {
    const std::string text = R"({"name": "Text", "type": "string"})";
    Schema("Lang_A", text);
    Schema("Lang_B", text);
    Manifest(R"("Lang_A": {"row": "LangDef", "about": "Texts A."}, "Lang_B": {"row": "LangDef"})");
    auto files = Generate();
    ASSERT_TRUE(files) << Errors();
    std::map<std::string, std::string> byPath;
    for (const auto& f : *files) byPath[f.path] = f.text;
    ASSERT_EQ(byPath.size(), 3u);
    // A path that was not generated yields an empty text through operator[], so the search fails
    // as an ordinary expectation.
    EXPECT_NE(byPath["Rows/Def/LangDef.h"].find("struct LangDef {"), std::string::npos);
    EXPECT_NE(byPath["Rows/Def/LangDef.h"].find("r.String(\"Text\", Text);"), std::string::npos);
    EXPECT_NE(byPath["Rows/Def/Lang_ADef.h"].find("// Row of the table \"Lang_A\". Texts A."), std::string::npos);
    EXPECT_NE(byPath["Rows/Def/Lang_BDef.h"].find("using Lang_BDef = LangDef;"), std::string::npos);

    // A table that shares the row type with other columns is refused.
    Schema("Lang_B", text + R"(, {"name": "Voice", "type": "string"})");
    // The manifest still gives both tables the row LangDef. Lang_B now has ID, Text and Voice, so
    // field 3 is the first that Lang_A lacks, and the message names both schema files.
    EXPECT_FALSE(Generate());
    EXPECT_NE(Errors().find(dir / "schema/Lang_B.json" + ", field 3 (Voice): not as in " + dir / "schema/Lang_A.json"),
              std::string::npos)
        << Errors();
}

// Three rounds write to the same output folder: both headers new, then only B changed, then B
// taken off the manifest.
TEST_F(RowTypeGeneratorTest, WritingAgainLeavesUnchangedHeadersAloneAndDropsRowTypesNoLongerListed) {
    Schema("A", R"({"name": "N", "type": "int"})");
    Schema("B", R"({"name": "N", "type": "float"})");
    Manifest(R"("A": {}, "B": {})");
    const fs::path out = fs::path(dir.Path()) / "out";
    auto files = Generate();
    ASSERT_TRUE(files && RowTypeGenerator::Write(*files, out, report)) << Errors();
    const fs::path a = out / "Rows/Def/ADef.h", b = out / "Rows/Def/BDef.h";
    ASSERT_TRUE(fs::exists(a) && fs::exists(b));
    // The files are set back an hour, so that a header written again gets a clearly different
    // time. Comparing with the time of the first round could miss a rewrite that follows within
    // the resolution of the file clock.
    const auto stamp = fs::last_write_time(a) - std::chrono::hours(1);
    fs::last_write_time(a, stamp);
    fs::last_write_time(b, stamp);

    // Only B's input changes here, from float to int and with a new description. A's schema and
    // entry generate the same text as before, so its header has to keep the old stamp.
    Schema("B", R"({"name": "N", "type": "int"})");
    Manifest(R"("A": {}, "B": {"about": "Changed."})");
    files = Generate();
    ASSERT_TRUE(files && RowTypeGenerator::Write(*files, out, report)) << Errors();
    EXPECT_EQ(fs::last_write_time(a), stamp) << "unchanged, not written";
    EXPECT_NE(fs::last_write_time(b), stamp);
    EXPECT_NE(testfiles::ReadText(b.string()).find("int32_t N = 0;"), std::string::npos);

    // B's schema file is still in the schema folder. The manifest alone decides which headers
    // remain, and a schema it does not list is no error.
    Manifest(R"("A": {})");
    files = Generate();
    ASSERT_TRUE(files && RowTypeGenerator::Write(*files, out, report)) << Errors();
    EXPECT_TRUE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b)) << "a row type no manifest lists is not left to be included";
}

}  // namespace
