/*
 * Checks a container that finds values by key and also keeps them in order by position. Its key
 * look-up and its order must agree after every change, so most tests compare the whole content as
 * text and then ask for single keys or positions. Absent keys give default values, while bad
 * positions give a default, false or an exception, depending on the call. After disposal reads
 * answer empty and writes do nothing.
 */
#include "BaseLib/Utils/DictionaryList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"

namespace {

using BaseLib::DictionaryList;
using Dict = DictionaryList<std::string, int>;

// Reads by position, so the text shows the order as well: the fixture's content is "a=1;b=2;c=3;".
std::string Keys(const Dict& d) {
    std::string out;
    for (int i = 0; i < d.Count(); ++i) out += d.GetKeyAt(i) + "=" + std::to_string(d.GetValueAt(i)) + ";";
    return out;
}

class DictionaryListTest : public ::testing::Test {
protected:
    void SetUp() override {
        d.Add("a", 1);
        d.Add("b", 2);
        d.Add("c", 3);
    }
    Dict d;
    // Made before SetUp runs, so it would also catch a message from the first three additions;
    // their keys differ and they log nothing.
    BaseLibTest::LogCapture log;
};

TEST_F(DictionaryListTest, Reads) {
    EXPECT_EQ(d.Count(), 3);
    EXPECT_EQ(d.GetValue("b"), 2);
    // An absent key reads as 0, just like a stored 0. TryGetValue or HasKey tells the two apart.
    EXPECT_EQ(d.GetValue("zz"), 0);
    int v = -1;
    EXPECT_TRUE(d.TryGetValue("c", v));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(d.TryGetValue("zz", v));
    // A failed look-up overwrites the output with the default; the 3 from before is gone.
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(d.HasKey("a"));
    EXPECT_FALSE(d.HasKey("zz"));
    EXPECT_EQ(d.IndexOfKey("c"), 2);
    EXPECT_EQ(d.IndexOfKey("zz"), -1);
    EXPECT_EQ(d.IndexOfValue(2), 1);
    EXPECT_EQ(d.IndexOfValue(9), -1);
    EXPECT_EQ(d.GetValueAtNoCheck(0), 1);
    EXPECT_EQ(d.GetKeyAtNoCheck(2), "c");
}

TEST_F(DictionaryListTest, PositionalReadsAtTheEdges) {
    // Reading a value is lenient at both ends. Reading a key is lenient only past the last entry
    // and throws for a negative position.
    EXPECT_EQ(d.GetValueAt(-1), 0);
    EXPECT_EQ(d.GetValueAt(3), 0);
    EXPECT_EQ(d.GetKeyAt(3), "");
    EXPECT_THROW(d.GetKeyAt(-1), std::out_of_range);
    EXPECT_THROW(d.GetValueAtNoCheck(3), std::out_of_range);
    EXPECT_THROW(d.GetValueAtNoCheck(-1), std::out_of_range);
    EXPECT_THROW(d.GetKeyAtNoCheck(3), std::out_of_range);
}

TEST_F(DictionaryListTest, RemoveClosesTheGap) {
    EXPECT_TRUE(d.Remove("b"));
    EXPECT_FALSE(d.Remove("b"));
    EXPECT_EQ(Keys(d), "a=1;c=3;");
    // "c" moved from position 2 to 1, so the removal must also correct the positions of the keys
    // behind it.
    EXPECT_EQ(d.IndexOfKey("c"), 1);
    EXPECT_FALSE(d.HasKey("b"));
}

TEST_F(DictionaryListTest, RemoveAt) {
    // A negative position is answered with false, one at or past Count with an exception; both
    // leave the content as it was.
    EXPECT_FALSE(d.RemoveAt(-1));
    EXPECT_EQ(Keys(d), "a=1;b=2;c=3;");
    EXPECT_THROW(d.RemoveAt(3), std::out_of_range);
    EXPECT_EQ(Keys(d), "a=1;b=2;c=3;");
    EXPECT_TRUE(d.RemoveAt(0));
    EXPECT_EQ(Keys(d), "b=2;c=3;");
    EXPECT_FALSE(d.HasKey("a"));
}

TEST_F(DictionaryListTest, AddingAnExistingKeyOverwritesInPlaceAndLogs) {
    d.Add("b", 20);
    // The entry keeps its place; only its value changes.
    EXPECT_EQ(Keys(d), "a=1;b=20;c=3;");
    EXPECT_EQ(d.GetValue("b"), 20);
    EXPECT_EQ(d.Count(), 3);
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, engine::LogType::Error);
    EXPECT_EQ(entries[0].text, "添加了相同key:b,20数据将会被覆盖");
}

TEST_F(DictionaryListTest, InsertAndUpdate) {
    // Placed at position 1, which moves "b" and "c" one place back.
    d.Insert("x", 9, 1);
    EXPECT_EQ(Keys(d), "a=1;x=9;b=2;c=3;");
    d.Insert("x", 10, 0);  // existing key: nothing, no log
    d.Insert("end", 4, 4);  // at Count: appended
    EXPECT_EQ(Keys(d), "a=1;x=9;b=2;c=3;end=4;");
    // Valid positions run from 0 to Count, here 5. A refused insertion must not leave its key
    // behind, as the look-up below shows.
    EXPECT_THROW(d.Insert("far", 5, 9), std::out_of_range);
    EXPECT_THROW(d.Insert("neg", 5, -1), std::out_of_range);
    EXPECT_FALSE(d.HasKey("far"));
    EXPECT_TRUE(log.Entries().empty());

    d.UpdateValue("b", 22);
    d.UpdateValue("zz", 1);  // absent: nothing
    EXPECT_EQ(Keys(d), "a=1;x=9;b=22;c=3;end=4;");
    EXPECT_EQ(d.GetValue("b"), 22);
    EXPECT_FALSE(d.HasKey("zz"));
}

TEST_F(DictionaryListTest, ClearThenRefill) {
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
    EXPECT_FALSE(d.HasKey("a"));
    // Unlike disposal, clearing leaves the container usable.
    d.Add("a", 5);
    EXPECT_EQ(Keys(d), "a=5;");
}

TEST_F(DictionaryListTest, DisposedContainerAnswersEmptyAndIgnoresWrites) {
    d.Dispose();
    EXPECT_TRUE(d.IsDisposed());
    d.Add("q", 1);
    d.Insert("r", 2, 0);
    d.UpdateValue("a", 7);
    EXPECT_FALSE(d.Remove("a"));
    EXPECT_FALSE(d.RemoveAt(0));
    d.Clear();
    d.Dispose();
    EXPECT_EQ(d.Count(), 0);
    EXPECT_FALSE(d.HasKey("q"));
    EXPECT_EQ(d.GetValue("a"), 0);
    EXPECT_EQ(d.GetValueAt(0), 0);
    // The unchecked reads and the negative key position, which throw on a live container, answer
    // defaults here: the disposed state is tested before the position.
    EXPECT_EQ(d.GetValueAtNoCheck(0), 0);
    EXPECT_EQ(d.GetKeyAt(-1), "");
    EXPECT_EQ(d.GetKeyAtNoCheck(0), "");
    EXPECT_EQ(d.IndexOfKey("a"), -1);
}

TEST(DictionaryListPointerTest, PointerKeysAndValuesReadNullWhenAbsent) {
    int objA = 0, objB = 0;
    DictionaryList<int*, std::string> paths;
    paths.Add(&objA, "ui/a");
    EXPECT_EQ(paths.GetValue(&objA), "ui/a");
    EXPECT_EQ(paths.GetValue(&objB), "");
    // One entry is stored, so position 1 is just past the end.
    EXPECT_EQ(paths.GetKeyAt(1), nullptr);

    DictionaryList<std::string, int*> records;
    EXPECT_EQ(records.GetValue("x"), nullptr);
    EXPECT_EQ(records.GetValueAt(0), nullptr);
}

TEST(DictionaryListLockTest, WritesFromSeveralThreadsDoNotInterleave) {
    DictionaryList<int, int> d;
    std::thread t1([&] {
        for (int i = 0; i < 2000; ++i) d.Add(i, i);
    });
    std::thread t2([&] {
        // The ranges do not overlap, so no addition overwrites another, and each value can be
        // worked out from its key: 10005 must hold -5.
        for (int i = 0; i < 2000; ++i) d.Add(10000 + i, -i);
    });
    t1.join();
    t2.join();
    EXPECT_EQ(d.Count(), 4000);
    for (int i = 0; i < d.Count(); ++i) {
        const int k = d.GetKeyAt(i);
        ASSERT_EQ(d.GetValueAt(i), k < 10000 ? k : -(k - 10000));
        // Key look-up and order have to agree for every entry, however the two threads took turns.
        ASSERT_EQ(d.IndexOfKey(k), i);
    }
}

}  // namespace
