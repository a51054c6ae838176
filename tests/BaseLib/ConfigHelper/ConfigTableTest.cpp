/*
 * Builds table files byte by byte and checks how ConfigTable turns them into rows found by ID. The
 * Bytes builder writes the fields in the same order in which TestSkillDef::Parse reads them, so a
 * change to one needs the same change in the other. Parse reads the plain fields first and then
 * hands the two text cells to ConfigHelper. Rows belong to the table class and stay after the
 * table object is gone, so most tests deserialize through a temporary and look up statically.
 */
#include "BaseLib/ConfigHelper/ConfigTable.h"

#include <bit>

#include <gtest/gtest.h>

#include "BaseLib/ConfigHelper/ConfigHelper.h"
#include "engine/Content/ContentTestSupport.h"

// Nested records of the cells, outside the unnamed namespace: their JSON macro also defines
// to_json, which nothing here calls, and clang warns about unused functions in an unnamed one.
namespace configtabletest {

struct AttrListClass {
    std::string Key;
    float Value = 0;
};
// Key and Value must match the field list that Parse passes to ReadMap.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AttrListClass, Key, Value)

}  // namespace configtabletest

namespace {

using BaseLib::ByteUtil;
using BaseLib::ConfigHelper;
using configtabletest::AttrListClass;

struct TestSkillDef {
    int32_t ID = 0;
    float SkillCd = 0;
    bool Enabled = false;
    std::string Name;
    std::optional<std::vector<int32_t>> SkillBuffs;
    std::optional<std::vector<AttrListClass>> AttrList;

    // Returns false both for a row that runs past the end and for a cell that cannot be converted;
    // the table words the two cases differently in the log.
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
        ID = ByteUtil::ReadSignedInt(bytes, byteIndex);
        SkillCd = ByteUtil::ReadFloat(bytes, byteIndex);
        Enabled = ByteUtil::ReadBoolean(bytes, byteIndex);
        Name = ByteUtil::ReadString(bytes, byteIndex);
        std::string buffs = ByteUtil::ReadString(bytes, byteIndex);
        std::string attrs = ByteUtil::ReadString(bytes, byteIndex);
        // A failed index stays failed, so one check covers all six reads. It must come before the
        // cells are converted, because failed reads give empty strings, which would pass as empty
        // cells.
        if (ByteUtil::Failed(byteIndex)) return false;
        return ConfigHelper::ReadList(buffs, "int", SkillBuffs) &&
               ConfigHelper::ReadMap(attrs, "Key,Value", "string,float", AttrList);
    }
};

// The class passes itself as the template argument, which gives it row storage of its own.
class TestSkillConfig : public BaseLib::ConfigTable<TestSkillConfig, TestSkillDef> {
public:
    std::string GetConfigName() const override { return "TestSkill"; }
};

// A second table of the same row type keeps its own rows.
class OtherSkillConfig : public BaseLib::ConfigTable<OtherSkillConfig, TestSkillDef> {
public:
    std::string GetConfigName() const override { return "OtherSkill"; }
};

// Builds table bytes the way the content build writes them.
class Bytes {
public:
    Bytes& Int(int32_t v) { return Raw(static_cast<uint32_t>(v), 4); }
    // Copies the bit pattern instead of converting the value: 1.5f is 0x3fc00000 and is written as
    // 00 00 c0 3f.
    Bytes& Float(float v) { return Raw(std::bit_cast<uint32_t>(v), 4); }
    Bytes& Bool(bool v) { return Raw(v ? 1 : 0, 1); }
    // The padding counts in the length prefix: Str("ab", 3) writes length 5, then "ab" and three
    // zero bytes.
    Bytes& Str(std::string_view s, size_t zeros = 0) {
        Raw(static_cast<uint32_t>(s.size() + zeros), 2);
        b.insert(b.end(), s.begin(), s.end());
        b.insert(b.end(), zeros, 0);
        return *this;
    }
    // Enabled is written as true here; tests that need false or an incomplete row chain the single
    // fields themselves.
    Bytes& Row(int32_t id, float cd, std::string_view name, std::string_view buffs = "", std::string_view attrs = "") {
        return Int(id).Float(cd).Bool(true).Str(name).Str(buffs).Str(attrs);
    }
    std::vector<uint8_t> b;

private:
    // Writes the n lowest bytes of v, lowest first, the order ByteUtil expects.
    Bytes& Raw(uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
};

TEST(ConfigTableTest, RowsAreReadInFileOrderAndLookedUpById) {
    // The chain ends in a reference to the temporary builder, so auto copies its bytes before the
    // builder is destroyed.
    auto bytes = Bytes().Int(3).Row(30, 1.5f, "fire", "2001|2002", "Attack,0.5|CriticalRate,10%").Row(10, 4, "ice").Row(20, 0, "x").b;
    bytes.push_back(0xAB);  // bytes after the last row are ignored
    TestSkillConfig table;
    ASSERT_TRUE(table.Deserialize(bytes));
    const auto* fire = TestSkillConfig::Get(30);
    ASSERT_NE(fire, nullptr);
    EXPECT_FLOAT_EQ(fire->SkillCd, 1.5f);
    EXPECT_TRUE(fire->Enabled);
    EXPECT_EQ(fire->Name, "fire");
    EXPECT_EQ(*fire->SkillBuffs, (std::vector<int32_t>{2001, 2002}));
    ASSERT_EQ(fire->AttrList->size(), 2u);
    EXPECT_FLOAT_EQ((*fire->AttrList)[1].Value, 0.1f);
    const auto* ice = TestSkillConfig::Get(10);
    ASSERT_NE(ice, nullptr);
    EXPECT_FALSE(ice->SkillBuffs);  // empty cells leave list fields unset
    EXPECT_FALSE(ice->AttrList);
    EXPECT_EQ(TestSkillConfig::Get(99), nullptr);

    // IDs 30, 10, 20 are out of numeric order on purpose: iteration must follow the file and not
    // sort.
    std::vector<int32_t> order;
    for (const auto& row : TestSkillConfig::GetDefDic()) order.push_back(row.ID);
    EXPECT_EQ(order, (std::vector<int32_t>{30, 10, 20}));
    EXPECT_EQ(OtherSkillConfig::GetDefDic().Size(), 0u);

    // A second Deserialize replaces the rows.
    ASSERT_TRUE(TestSkillConfig().Deserialize(Bytes().Int(1).Row(5, 0, "only").b));
    // The table object was a temporary, yet its row is still here, and the three earlier rows are
    // gone.
    EXPECT_EQ(TestSkillConfig::GetDefDic().Size(), 1u);
    EXPECT_EQ(TestSkillConfig::Get(30), nullptr);
}

TEST(ConfigTableTest, EmptyTables) {
    // A negative count is read as an empty table, not as damage.
    for (int32_t count : {0, -5}) {
        ASSERT_TRUE(TestSkillConfig().Deserialize(Bytes().Int(count).b)) << count;
        EXPECT_EQ(TestSkillConfig::GetDefDic().Size(), 0u);
        EXPECT_EQ(TestSkillConfig::Get(1), nullptr);
    }
    ASSERT_TRUE(TestSkillConfig().Deserialize(std::vector<uint8_t>{0, 0, 0, 0}));
    // Looking up ID 0 must give null instead of a default row, whose ID would also be 0.
    EXPECT_EQ(TestSkillConfig::Get(0), nullptr);
}

TEST(ConfigTableTest, TrailingZeroBytesOfATextAreDropped) {
    auto bytes = Bytes().Int(1).Int(7).Float(0).Bool(false).Str("ab", 3).Str("").Str("").b;
    ASSERT_TRUE(TestSkillConfig().Deserialize(bytes));
    EXPECT_EQ(TestSkillConfig::Get(7)->Name, "ab");
}

TEST(ConfigTableTest, DamagedFilesFailAndNameTheTable) {
    // The second row ends in two empty strings of two length bytes each, so cutting 3 bytes below
    // leaves half of the first length.
    const auto good = Bytes().Int(2).Row(1, 1, "a", "1|2").Row(2, 2, "b").b;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
        size_t rowsKept;
    };
    // The last number is how many rows must survive. Rows before the damage stay, and with a
    // repeated ID the first row is kept. A length of 0xffff asks for 65535 bytes where one
    // follows.
    std::vector<Case> cases = {
        {"empty file", {}, "too short for a row count", 0},
        {"three bytes", {1, 0, 0}, "too short for a row count", 0},
        {"truncated in the second row", std::vector<uint8_t>(good.begin(), good.end() - 3), "row 2 of 2 runs past the end", 1},
        {"count larger than the rows", Bytes().Int(3).Row(1, 1, "a").b, "row 2 of 3 runs past the end", 1},
        {"string running past the end", Bytes().Int(1).Int(1).Float(0).Bool(false).Str("abc").b, "row 1 of 1 runs past the end", 0},
        {"string length beyond the data", [] { auto b = Bytes().Int(1).Int(1).Float(0).Bool(false).b; b.push_back(0xff); b.push_back(0xff); b.push_back('x'); return b; }(),
         "runs past the end", 0},
        {"repeated ID", Bytes().Int(2).Row(4, 1, "a").Row(4, 2, "b").b, "row 2 repeats the ID 4", 1},
        {"cell the JSON reader rejects", Bytes().Int(2).Row(1, 1, "a").Row(2, 1, "b", "1|x").b, "row 2 of 2 (ID 2) has a cell", 1},
    };
    // The cases share one static row store. The case that expects 0 rows right after one that kept
    // 1 shows that old rows are dropped even when the new file fails.
    for (const auto& c : cases) {
        contenttest::LogCapture log;
        EXPECT_FALSE(TestSkillConfig().Deserialize(c.bytes)) << c.name;
        EXPECT_TRUE(log.Contains("Config TestSkill")) << c.name << ": " << log.All();
        EXPECT_TRUE(log.Contains(c.message)) << c.name << ": " << log.All();
        EXPECT_EQ(TestSkillConfig::GetDefDic().Size(), c.rowsKept) << c.name;
    }
}

// The base class accepts whatever bytes it is given, so tables must override both methods to be of
// use.
TEST(ConfigTableTest, BaseConfigDoesNothing) {
    BaseLib::BaseConfig base;
    EXPECT_EQ(base.GetConfigName(), "");
    EXPECT_TRUE(base.Deserialize(std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
