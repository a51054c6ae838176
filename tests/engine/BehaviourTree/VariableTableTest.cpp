#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/BehaviourTree/VariableTable.h"

using engine::Vector3;
using engine::bt::SharedVariable;
using engine::bt::VariableTable;
using engine::bt::VariableType;

namespace {

struct Record {
    int value = 0;
};

// Fills every variable type under names too long for a string's own buffer, with values far from
// the zero ones.
void FillLong(VariableTable& t, Record* record) {
    EXPECT_TRUE(t.SetInt("aLongIntegerVariable", 7));
    EXPECT_TRUE(t.SetFloat("aLongFloatingVariable", 2.5f));
    EXPECT_TRUE(t.SetBool("aLongBooleanVariable", true));
    EXPECT_TRUE(t.SetString("aLongStringVariable", "a value longer than a small string holds"));
    EXPECT_TRUE(t.SetVector3("aLongVectorVariable", Vector3(1, 2, 3)));
    EXPECT_TRUE(t.SetObject("fighterSharedData", record));
}

}  // namespace

// Tables come and go with trees; the next table with the same long names must not see anything of
// the last one, whatever type it gives them, and its variables are its own.
TEST(VariableTable, ATableGoneLeavesNothingToTheNextWithTheSameNames) {
    Record record;
    {
        VariableTable gone;
        FillLong(gone, &record);
    }
    VariableTable next;
    // Every name asked for as another type than before (and by Put, as an asset declares it).
    ASSERT_NE(next.Add("aLongIntegerVariable", VariableType::Float), nullptr);
    ASSERT_NE(next.Add("aLongFloatingVariable", VariableType::String), nullptr);
    ASSERT_NE(next.Add("aLongBooleanVariable", VariableType::Object), nullptr);
    ASSERT_NE(next.Add("aLongStringVariable", VariableType::Int), nullptr);
    SharedVariable declared("aLongVectorVariable", VariableType::Bool);
    next.Put(declared);
    ASSERT_NE(next.Add("fighterSharedData", VariableType::Vector3), nullptr);
    ASSERT_EQ(next.Count(), 6u);

    const std::pair<const char*, VariableType> expected[] = {
        {"aLongIntegerVariable", VariableType::Float},  {"aLongFloatingVariable", VariableType::String},
        {"aLongBooleanVariable", VariableType::Object}, {"aLongStringVariable", VariableType::Int},
        {"aLongVectorVariable", VariableType::Bool},    {"fighterSharedData", VariableType::Vector3}};
    for (size_t i = 0; i < next.Count(); ++i) {
        const SharedVariable& v = next.At(i);
        SCOPED_TRACE(v.Name());
        EXPECT_EQ(v.Name(), expected[i].first);
        EXPECT_EQ(v.Type(), expected[i].second);
        EXPECT_EQ(v.GetInt(), 0);
        EXPECT_EQ(v.GetFloat(), 0.0f);
        EXPECT_FALSE(v.GetBool());
        EXPECT_EQ(v.GetString(), "");
        EXPECT_EQ(v.GetVector3(), Vector3());
        EXPECT_EQ(v.GetObjectRaw(), nullptr);
    }
    EXPECT_EQ(next.GetObject<Record>("aLongBooleanVariable"), nullptr);

    // Two live tables with the same names hold distinct variables.
    VariableTable other;
    FillLong(other, &record);
    EXPECT_FALSE(next.SetObject("fighterSharedData", &record));  // a Vector3 in this table
    EXPECT_EQ(other.GetObject<Record>("fighterSharedData"), &record);
    EXPECT_EQ(next.GetVector3("fighterSharedData", Vector3(9, 9, 9)), Vector3());
    for (size_t i = 0; i < other.Count(); ++i) EXPECT_NE(&other.At(i), &next.At(i));
}
