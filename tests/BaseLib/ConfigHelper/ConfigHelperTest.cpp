/*
 * Checks how a text cell of a config table becomes typed data in two steps. The Format functions
 * rewrite the cell as JSON text, with "|" between list elements and "," between the values of an
 * object, guided by field and type names. The Read functions then parse that JSON into an optional
 * field. Testing the steps apart shows whether a bad cell is stopped while it is rewritten or
 * while it is parsed.
 */
#include "BaseLib/ConfigHelper/ConfigHelper.h"

#include <gtest/gtest.h>

#include "engine/Content/ContentTestSupport.h"

// Nested records of the cells, outside the unnamed namespace: their JSON macro also defines
// to_json, which nothing here calls, and clang warns about unused functions in an unnamed one.
namespace confighelpertest {

struct RewardClass {
    int32_t Id = 0;
    int32_t Num = 0;
};
// The member names become the JSON keys, so they must match the field lists passed to ReadObj and
// ReadMap. Keys absent from the JSON keep the member defaults.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardClass, Id, Num)

struct NamedValue {
    std::string Key;
    float Value = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NamedValue, Key, Value)

}  // namespace confighelpertest

namespace {

using BaseLib::ConfigHelper;
using confighelpertest::RewardClass;
using confighelpertest::NamedValue;

TEST(ConfigHelperTest, FormatList) {
    struct Case {
        const char* input;
        const char* type;
        const char* json;
    };
    // Percentages are divided by 100 before the type applies: 5% is 0.05 and becomes int 0, 250%
    // becomes int 2 or float 2.5. A leading plus is dropped because JSON numbers do not allow one.
    const Case cases[] = {
        {"", "int", "[]"},
        {"", "string", "[]"},
        {"5%|+3", "int", "[0,3]"},
        {"+5|250%|7", "int", "[5,2,7]"},
        {"-250%", "int", "[-2]"},  // truncation toward zero
        {"+5|250%|7", "float", "[5,2.5,7]"},
        {"50%", "float", "[0.5]"},
        {"x%", "int", "[0]"},  // unparsable percentage counts as 0
        {"1.5", "float", "[1.5]"},
        {"a|b", "string", R"(["a","b"])"},
        {"a||b", "string", R"(["a","","b"])"},
        {"1|2|3", "bool", "[1,2,3]"},  // other types: "|" becomes "," and nothing else changes
        {"true|false", "bool", "[true,false]"},
    };
    for (const auto& c : cases) EXPECT_EQ(ConfigHelper::FormatList(c.input, c.type), c.json) << c.input << " " << c.type;
}

TEST(ConfigHelperTest, StringCellsAreEscapedBeforeTheyBecomeJson) {
    // A quote, a backslash and a raw tab would each break a JSON string if copied unchanged.
    const std::string cell = "say \"hi\"|C:\\dir|tab\there";
    const std::string json = ConfigHelper::FormatList(cell, "string");
    // The expected text is a raw literal, so \t here is a backslash and a letter, while the list
    // read back below holds a real tab.
    EXPECT_EQ(json, R"(["say \"hi\"","C:\\dir","tab\there"])");
    std::optional<std::vector<std::string>> list;
    ASSERT_TRUE(ConfigHelper::ReadList(cell, "string", list));
    EXPECT_EQ(*list, (std::vector<std::string>{"say \"hi\"", "C:\\dir", "tab\there"}));

    std::optional<NamedValue> obj;
    ASSERT_TRUE(ConfigHelper::ReadObj("a\"b\\,1", "Key,Value", "string,float", obj));
    EXPECT_EQ(obj->Key, "a\"b\\");
}

TEST(ConfigHelperTest, FormatObjAndMap) {
    EXPECT_EQ(ConfigHelper::FormatObj("1001,5", "Id,Num", "int,int"), R"({"Id":1001,"Num":5})");
    EXPECT_EQ(ConfigHelper::FormatObj("Attack,50%", "Key,Value", "string,float"), R"({"Key":"Attack","Value":0.5})");
    // Values are matched to fields by position, so a short cell leaves out the last keys.
    EXPECT_EQ(ConfigHelper::FormatObj("1001", "Id,Num", "int,int"), R"({"Id":1001})");  // fewer values
    EXPECT_EQ(ConfigHelper::FormatObj("x,y", "A,B", "int,raw"), R"({"A":x,"B":y})");    // unknown type unquoted
    EXPECT_EQ(ConfigHelper::FormatMap("1,2|3,4", "Id,Num", "int,int"), R"([{"Id":1,"Num":2},{"Id":3,"Num":4}])");
    EXPECT_EQ(ConfigHelper::FormatMap("", "Id,Num", "int,int"), "[]");
}

TEST(ConfigHelperTest, EmptyObjectValuesAreLoggedAndLeftOut) {
    contenttest::LogCapture log;
    // The empty value still uses up its position: B is dropped, and 5 goes to C, not to B.
    EXPECT_EQ(ConfigHelper::FormatObj("1001,,5", "A,B,C", "int,int,int"), R"({"A":1001,"C":5})");
    EXPECT_TRUE(log.Contains("input=[1001,,5], fields=[A,B,C], types=[int,int,int]"));
    EXPECT_EQ(ConfigHelper::FormatObj("1001,5,", "A,B,C", "int,int,int"), R"({"A":1001,"B":5})");
    // The closing bar starts a second, empty element, which becomes {} and keeps the list at two
    // entries.
    EXPECT_EQ(ConfigHelper::FormatMap("1001,5|", "Id,Num", "int,int"), R"([{"Id":1001,"Num":5},{}])");

    std::optional<std::vector<RewardClass>> rewards;
    ASSERT_TRUE(ConfigHelper::ReadMap("1001,5|", "Id,Num", "int,int", rewards));
    ASSERT_EQ(rewards->size(), 2u);
    // The {} has no Id key, so the member default remains.
    EXPECT_EQ((*rewards)[1].Id, 0);
}

TEST(ConfigHelperTest, MoreValuesThanFieldsIsAnError) {
    contenttest::LogCapture log;
    EXPECT_EQ(ConfigHelper::FormatObj("1,2,3", "Id,Num", "int,int"), "");
    // One bad element discards the whole list, including the good element before it.
    EXPECT_EQ(ConfigHelper::FormatMap("1,2|1,2,3", "Id,Num", "int,int"), "");
    EXPECT_TRUE(log.Contains("more values than fields"));
    std::optional<RewardClass> r;
    EXPECT_FALSE(ConfigHelper::ReadObj("1,2,3", "Id,Num", "int,int", r));
    EXPECT_FALSE(r);
}

TEST(ConfigHelperTest, ReadHelpersFillTypedFields) {
    std::optional<std::vector<int32_t>> ints;
    ASSERT_TRUE(ConfigHelper::ReadList("+5|250%|7", "int", ints));
    EXPECT_EQ(*ints, (std::vector<int32_t>{5, 2, 7}));
    std::optional<std::vector<float>> floats;
    ASSERT_TRUE(ConfigHelper::ReadList("+5|250%|7", "float", floats));
    EXPECT_EQ(*floats, (std::vector<float>{5, 2.5f, 7}));
    // The field still holds 5, 2, 7 from the read above, so this also shows that an empty cell
    // clears an earlier value.
    ASSERT_TRUE(ConfigHelper::ReadList("", "int", ints));
    EXPECT_FALSE(ints);  // an empty cell leaves the field unset

    std::optional<std::vector<NamedValue>> attrs;
    ASSERT_TRUE(ConfigHelper::ReadMap("Attack,0.5|CriticalRate,10%", "Key,Value", "string,float", attrs));
    ASSERT_EQ(attrs->size(), 2u);
    EXPECT_EQ((*attrs)[1].Key, "CriticalRate");
    EXPECT_FLOAT_EQ((*attrs)[1].Value, 0.1f);

    contenttest::LogCapture log;
    // Without a percent sign x is copied as it stands and the JSON parser rejects it, unlike "x%",
    // which counts as 0.
    EXPECT_FALSE(ConfigHelper::ReadList("1|x", "int", ints));  // [1,x] is not JSON
    EXPECT_FALSE(ConfigHelper::ReadList("a|b", "other", ints));
    std::optional<std::vector<RewardClass>> rewards;
    // This cell becomes valid JSON, {"Id":"a","Num":1}, and fails only when the text "a" is
    // converted to the int Id.
    EXPECT_FALSE(ConfigHelper::ReadMap("a,1", "Id,Num", "string,int", rewards));  // text for an int member
    EXPECT_TRUE(log.Contains("cannot read cell"));
}

}  // namespace
