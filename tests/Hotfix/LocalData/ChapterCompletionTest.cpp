/*
 * Checks how finished chapters are packed into bytes and stored as Base64 text, and the general
 * list encoding in SerializeUtils. A list starts with a major and a minor version byte, followed
 * by entries of fixed size with the high byte first. Reading checks the Base64, the length and the
 * version before the entries, and a refusal gives no list at all.
 */
#include "Hotfix/LocalData/ChapterCompletionList.h"

#include <gtest/gtest.h>

#include "Hotfix/LocalData/SerializeUtils.h"
#include "engine/Support/Base64.h"
#include "support/LogCapture.h"

namespace {

using namespace Hotfix;

std::string Encode(std::vector<uint8_t> bytes) { return engine::Base64::Encode(bytes); }

TEST(ChapterCompletionTest, PackedFieldsAreClampedAndIndependent) {
    ChapterCompletion c(1, 0);
    int state = -1, waves = -1;
    // The limits are 0 to 255 for waves and 0 to 3 for the state. Cutting off the upper bits of
    // 300 would give 44, so the 255 shows that the value is clamped.
    c.SetWaveCount(300);
    c.SetRewardState(7);
    c.GetInfo(state, waves);
    EXPECT_EQ(state, 3);
    EXPECT_EQ(waves, 255);
    c.SetWaveCount(-4);
    c.GetInfo(state, waves);
    EXPECT_EQ(state, 3);
    EXPECT_EQ(waves, 0);
    c.SetRewardState(1);
    c.SetWaveCount(12);
    // The state sits in the two lowest bits and the waves above them: 12 * 4 + 1 = 49.
    EXPECT_EQ(c.Data(), (12 << 2) | 1);
}

TEST(ChapterCompletionTest, OpenRewardsFollowTheHighestTierReached) {
    struct Case {
        int chapter, waves, state;
        // A reward is open when the waves reach a tier above the state already taken. In chapter
        // 1, 5 waves are enough for state 2 but leave nothing for state 3. The tiers differ by
        // chapter: chapter 2 needs 10 waves for the same step, and 7 do not do.
        bool open;
    } cases[] = {
        {1, 5, 2, true},  {1, 5, 3, false}, {1, 3, 2, false}, {1, 3, 1, true},
        {1, 2, 1, false}, {1, 1, 0, false}, {2, 7, 2, false}, {2, 10, 2, true},
        {2, 4, 0, true},  {2, 3, 0, false},
    };
    for (const Case& c : cases) {
        ChapterCompletionList list;
        // The true asks for a missing entry to be made; with false the call returns null, as the
        // next test shows.
        ChapterCompletion* e = list.GetByChapterId(c.chapter, true);
        e->SetWaveCount(c.waves);
        e->SetRewardState(c.state);
        EXPECT_EQ(list.HasChapterCompletionRewards(), c.open) << c.chapter << " " << c.waves << " " << c.state;
    }
}

TEST(ChapterCompletionTest, ListRoundTripsAndRefusesBadText) {
    ChapterCompletionList empty;
    // An empty list is still two bytes, its version, so it can be told from text that is too
    // short.
    EXPECT_EQ(empty.Serialize(), Encode({1, 0}));
    ASSERT_TRUE(ChapterCompletionList::Deserialize(empty.Serialize()));
    EXPECT_TRUE(ChapterCompletionList::Deserialize(empty.Serialize())->Entries().empty());

    ChapterCompletionList list;
    list.GetByChapterId(3, true)->SetWaveCount(9);
    list.GetByChapterId(70000, true)->SetRewardState(2);  // the id is a 16-bit field
    // 9 waves with state 0 are packed as 9 * 4 = 36.
    EXPECT_EQ(list.GetByChapterId(3, false)->Data(), 36);
    EXPECT_EQ(list.GetByChapterId(9, false), nullptr);
    auto back = ChapterCompletionList::Deserialize(list.Serialize());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Entries().size(), 2u);
    EXPECT_EQ(back->Entries()[0].Data(), 36);
    // Only the lower 16 bits of the id are kept, so 70000 comes back as 4464.
    EXPECT_EQ(back->Entries()[1].ChapterId, 70000 - 65536);

    // Seven bytes: one entry, the last byte ignored.
    auto seven = ChapterCompletionList::Deserialize(Encode({1, 0, 0, 4, 0, 9, 0xff}));
    ASSERT_TRUE(seven);
    ASSERT_EQ(seven->Entries().size(), 1u);
    EXPECT_EQ(seven->Entries()[0].ChapterId, 4);

    // Set up before the refusals, since it has to be listening when their messages are written.
    testsupport::LogCapture log;
    EXPECT_FALSE(ChapterCompletionList::Deserialize(Encode({1})));
    EXPECT_TRUE(log.Contains("Invalid serialization data, length: 1"));
    EXPECT_FALSE(ChapterCompletionList::Deserialize(Encode({2, 1, 0, 0})));
    EXPECT_TRUE(log.Contains("Unknown version: 2.1"));
    // Four ways to be ill-formed Base64: a length that is no multiple of four, padding before the
    // end, a character outside the alphabet, and a line break after the text.
    for (const char* bad : {"AQA", "AQ=A", "A?AA", "AQAA\n"}) EXPECT_FALSE(ChapterCompletionList::Deserialize(bad)) << bad;
}

// An item of the generic encoding: three bytes, refusing a first byte of 0xff.
struct Triple : SerializeUtils::SerializableItem {
    uint32_t value = 0;
    int SerializationSize() const override { return 3; }
    bool Deserialize(std::span<const uint8_t> bytes, size_t index) override {
        // Gives the tests a way to make a single item fail while the version and the length are
        // fine.
        if (bytes[index] == 0xff) return false;
        value = static_cast<uint32_t>(SerializeUtils::ExtractValueFromBytes(bytes, index, 3));
        return true;
    }

protected:
    void SerializeImpl(std::span<uint8_t> bytes, size_t index) const override {
        SerializeUtils::ConvertValueToBytes(value, bytes, index, 3);
    }
};

TEST(SerializeUtilsTest, GenericListsCarryTheirVersion) {
    Triple a, b;
    a.value = 0x010203;
    b.value = 0xabcdef;
    const std::string text = SerializeUtils::Serialize<Triple>(3, 4, {a, b});
    // Version 3.4 first, then three bytes for each item, highest byte first.
    EXPECT_EQ(text, Encode({3, 4, 1, 2, 3, 0xab, 0xcd, 0xef}));

    // These go in as the expected version and come back as the one found in the text.
    int major = 3, minor = 4;
    std::optional<std::vector<Triple>> out;
    EXPECT_EQ(SerializeUtils::Deserialize(text + "", major, minor, out), SerializeUtils::DeserializeResult::Ok);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->at(1).value, 0xabcdefu);

    major = 1, minor = 0;
    EXPECT_EQ(SerializeUtils::Deserialize(text, major, minor, out), SerializeUtils::DeserializeResult::InvalidVersion);
    EXPECT_EQ(major, 3);
    EXPECT_EQ(minor, 4);
    // The list from the successful call before is cleared, so a failed read cannot leave old items
    // behind.
    EXPECT_FALSE(out);
    // The expected version is now 3.4, left there by the refused call, so the two calls below get
    // past the version check.
    EXPECT_EQ(SerializeUtils::Deserialize(Encode({3}), major, minor, out), SerializeUtils::DeserializeResult::InvalidLength);
    EXPECT_EQ(SerializeUtils::Deserialize(Encode({3, 4, 0xff, 0, 0}), major, minor, out),
              SerializeUtils::DeserializeResult::DeserializeError);
    EXPECT_FALSE(out);
    EXPECT_EQ(SerializeUtils::Deserialize("%%%%", major, minor, out), SerializeUtils::DeserializeResult::DeserializeError);

    uint8_t word[4] = {};
    SerializeUtils::ConvertIntToBytes(0xdeadbeef, word, 0);
    EXPECT_EQ(word[0], 0xde);
    EXPECT_EQ(SerializeUtils::ExtractIntFromBytes(word, 0), 0xdeadbeefu);
    // The bytes are de ad be ef, so the word starting at index 2 is 0xbeef.
    EXPECT_EQ(SerializeUtils::ExtractWordFromBytes(word, 2), 0xbeef);
}

}  // namespace
