/*
 * Runs the guide model on small guide tables written in the tests, and checks which guides start,
 * what is recorded as finished and in which order the steps happen. A test fills the table, starts
 * the models on a record of its own, then starts and ends guides by table row id or by GuideId.
 * Guide windows, pauses, resumes and, where recorded, guide events all land in one call list, so a
 * single string comparison checks their order across these sources.
 */
#include "Hotfix/Data/Guide/Model/GuideModel.h"

#include <gtest/gtest.h>

#include <any>

#include "Hotfix/Data/Common/MetaFixture.h"
#include "Hotfix/Data/Guide/Event/GuideEvent.h"
#include "Hotfix/Data/Login/GameModelRegistry.h"
#include "Hotfix/LocalData/Data/GuideData.h"
#include "Hotfix/SDK/AdsServices.h"

namespace {

using namespace Hotfix;

// One guide row; the defaults describe a guide of chapter 1 that needs no other, leads to none and
// runs once.
struct Row {
    int32_t id;
    const char* key;
    int32_t level = 1;
    const char* pre = "";  // "" for no list
    // Id of the row started when this guide ends; 0 for none.
    int32_t next = 0;
    bool repeat = false;
};

class GuideModelTest : public meta::MetaTest {
protected:
    void TearDown() override {
        AdsServices::ResetForTests();
        MetaTest::TearDown();
    }
    // Called before StartAt, because the start of the models already reads the rows to drop
    // repeating guides from the record. A failed assertion here ends only this helper, not the
    // test.
    static void Table(const std::vector<Row>& rows) {
        std::vector<collection::Cells> cells;
        for (const Row& r : rows)
            cells.push_back({{"ID", std::to_string(r.id)},
                             {"Key", r.key},
                             {"Level", std::to_string(r.level)},
                             {"Repeat", r.repeat ? "true" : "false"},
                             {"PreGuide", r.pre},
                             {"Next", std::to_string(r.next)}});
        ASSERT_TRUE(GuideConfig().Deserialize(configrows::Rows<GuideDef>(cells)));
    }
    // The models on a record at top chapter `top` with these guides finished.
    void StartAt(int32_t top, const std::string& finished = "[]") {
        // Both resets let one test start several times, each on a fresh record.
        Reset();
        meta::ResetMetaModels();
        StartMeta(R"({"UserData":{"maxLevel":)" + std::to_string(top) + R"(},"GuideData":{"guides":)" + finished + "}}");
    }
    std::vector<int32_t>& Finished() { return Records().GuideData->guides; }
    // The guide events from now on, with their payloads.
    void RecordGuideEvents() {
        // Called after StartAt, which resets the models these listeners are added to.
        for (const char* name : {GuideEvent::ShowBoosterView, GuideEvent::PreGuideHandle, GuideEvent::EndGuide,
                                 GuideEvent::EndGuideHandle})
            Guides().AddEventListener(name, [this](const BaseEvent& e) {
                std::string s = e.Type();
                // The payload's type decides the suffix: a GuideId is written as its name, a row
                // id as its number.
                if (const auto* id = e.Payload<GuideId>()) s += std::string(" ") + GuideIdName(*id);
                if (const auto* row = e.Payload<int32_t>()) s += " " + std::to_string(*row);
                calls.push_back(s);
            });
    }
};

TEST_F(GuideModelTest, AGuideStartsOnlyAtItsChapterAfterOneOfItsPrecedingGuides) {
    struct Case {
        const char* pre;
        int32_t top;
        const char* finished;
        bool starts;
    };
    // The chapter must match exactly: a level 3 guide starts at neither 2 nor 4. With "5|7" either
    // guide is enough, "0" counts as no list, and a guide already finished stays off.
    const Case cases[] = {{"", 3, "[]", true},       {"", 2, "[]", false},      {"", 4, "[]", false},
                          {"5|7", 3, "[7]", true},   {"5|7", 3, "[5]", true},   {"5|7", 3, "[6]", false},
                          {"0", 3, "[]", true},      {"", 3, "[12]", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pre) + " at " + std::to_string(c.top) + " after " + c.finished);
        Table({{12, "ClickHero", 3, c.pre}});
        StartAt(c.top, c.finished);
        Guides().CheckGuide(GuideId::ClickHero);
        EXPECT_EQ(Calls(), c.starts ? "guide window 12; " : "");
        EXPECT_EQ(Guides().GetCurrentGuide(), c.starts ? GuideId::ClickHero : GuideId::Over);
    }
}

TEST_F(GuideModelTest, EndingAGuideRecordsItAndStartsItsNextBeforeItsOwnEndHandling) {
    Table({{1, "EnterHero", 1, "", 2}, {2, "ClickSummon", 1, "1"}, {3, "ClickHero", 1, "2"}});
    StartAt(1);
    EXPECT_EQ(Guides().GetCurrentGuide(), GuideId::Over);
    RecordGuideEvents();
    Guides().CheckGuide(1);
    Guides().EndGuide(3, false);  // not the current one
    Guides().EndGuide(1, false);
    // Guide 1 must be recorded before its next is checked, since row 2 requires it. EndGuideHandle
    // of EnterHero therefore comes last, when ClickSummon is already current.
    EXPECT_EQ(Calls(), "GuideEvent.PreGuideHandle EnterHero; guide window 1; GuideEvent.EndGuide 1; "
                       "GuideEvent.PreGuideHandle ClickSummon; guide window 2; GuideEvent.EndGuideHandle EnterHero; ");
    EXPECT_EQ(Finished(), std::vector<int32_t>{1});
    EXPECT_EQ(Guides().GetCurrentGuide(), GuideId::ClickSummon);

    Guides().EndGuide(GuideId::ClickSummon, false);
    Guides().EndGuide(2, false);  // finished already
    EXPECT_EQ(Guides().GetCurrentGuide(), GuideId::ClickSummon);  // the last started, also after it ended
    Guides().CheckGuide(GuideId::EnterHero);  // finished: never again
    EXPECT_EQ(Finished(), (std::vector<int32_t>{1, 2}));
    const auto starts = analytics->Named("guide_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].Text("guide_id"), "ClickSummon");
    EXPECT_EQ(analytics->Named("guide_end").size(), 2u);
}

// The guide is never started, so EndGuide carries 0 instead of 4; force skips the check that it is
// current and unfinished.
TEST_F(GuideModelTest, AForcedEndRunsAgainButRecordsTheGuideOnce) {
    Table({{4, "ClickClose"}});
    StartAt(1);
    RecordGuideEvents();
    Guides().EndGuide(4, true);
    Guides().EndGuide(4, true);
    EXPECT_EQ(Finished(), std::vector<int32_t>{4});
    EXPECT_EQ(Calls(), "GuideEvent.EndGuide 0; GuideEvent.EndGuideHandle ClickClose; "
                       "GuideEvent.EndGuide 0; GuideEvent.EndGuideHandle ClickClose; ");
}

TEST_F(GuideModelTest, RepeatingGuidesRunAgainOnANewStartAtTheirChapter) {
    Table({{1, "EnterBattleScene", 1, "", 0, true}, {6, "EnterMain", 1}, {7, "StartGame2", 2, "", 0, true}});
    StartAt(1, "[1, 6, 7]");
    // At chapter 1 only row 1 is dropped: 6 does not repeat and 7 belongs to chapter 2. At chapter
    // 2 it is 7 that goes and 1 that stays.
    EXPECT_EQ(Finished(), (std::vector<int32_t>{6, 7}));
    StartAt(2, "[1, 6, 7]");
    EXPECT_EQ(Finished(), (std::vector<int32_t>{1, 6}));
}

TEST_F(GuideModelTest, TheBoosterAndAdvertisementGuidesHoldTheBattle) {
    Table({{13, "ClickBooster"}, {11, "ClickAdsUnit"}});
    StartAt(1);
    RecordGuideEvents();
    Guides().CheckGuide(GuideId::ClickBooster);
    Guides().EndGuide(13, false);
    EXPECT_EQ(Calls(), "GuideEvent.ShowBoosterView; pause; GuideEvent.PreGuideHandle ClickBooster; guide window 13; "
                       "GuideEvent.EndGuide 13; resume; GuideEvent.EndGuideHandle ClickBooster; ");
    Guides().CheckGuide(GuideId::ClickAdsUnit);
    Guides().EndGuide(11, false);
    // Calls() starts empty again after each read. Unlike the booster guide, this one ends without
    // a resume.
    EXPECT_EQ(Calls(), "pause; GuideEvent.PreGuideHandle ClickAdsUnit; guide window 11; GuideEvent.EndGuide 11; "
                       "GuideEvent.EndGuideHandle ClickAdsUnit; ");
}

TEST_F(GuideModelTest, TheSummonGuideReachesTheHeroDrawsThroughTheInstalledSeam) {
    Table({{5, "ClickSummon"}});
    StartAt(1);
    RegisterGameModels();
    // Clearing the registry leaves the installed seam in place, so the query below still reaches
    // the guide model.
    GameModelRegistry::Clear();
    EXPECT_FALSE(DataServices::IsSummonGuideRunning());
    Guides().CheckGuide(GuideId::ClickSummon);
    EXPECT_TRUE(DataServices::IsSummonGuideRunning());
    EXPECT_EQ(Guides().ConvertGuideDefId(GuideId::ClickSummon), 5);
    // An id without a row converts to Idle, not to Over, which is the current guide before any has
    // started.
    EXPECT_EQ(Guides().ConvertGuideId(99), GuideId::Idle);
}

}  // namespace
