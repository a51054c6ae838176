// The home's daily dialogs over the real models: what each shows for a record, the claims each
// makes (once, only when due), the tips of refused taps, the countdowns, the season roll seen by an
// open season pass, and the home top bar under the host reward dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Task/Model/TaskModel.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/UI/Home/Main/AdsRewardDialog.h"
#include "Hotfix/UI/Home/Main/DailyCountdown.h"
#include "Hotfix/UI/Home/Main/EntryRewardsDialog.h"
#include "Hotfix/UI/Home/Main/RoyalPassDialog.h"
#include "Hotfix/UI/Home/Main/SignIn/SignInDialog.h"
#include "Hotfix/UI/Home/Main/SubscribeDialog.h"
#include "Hotfix/UI/Home/Main/Task/TaskDialog.h"
#include "Hotfix/UI/Home/Main/DailyScreensFixture.h"
#include "engine/Routines/Task.h"

namespace {

using namespace Hotfix;
using dailytest::DailyScreensFixture;

// Both tips are compared as whole strings with what the dialogs raised, so a change of wording or
// punctuation there has to be made here too.
constexpr const char* kLocked = "未解锁";
constexpr const char* kTaken = "已经领取过奖励了哦!";

// Records of a player on the fixture's day 19000 (week 2714).
std::string Record(const std::string& userFields) {
    // The fields land after a comma, so they must not be empty. A row that passes its own
    // "taskData" repeats a key already written here and needs the later one to count, which is why
    // such rows give the day and week again. Day 19000 is a Saturday, so 19001 ends its week and
    // 19002, a Monday, begins the next.
    return R"({"UserData":{"maxLevel":12,"taskData":{"dailyServerDay":19000,"weeklyServerWeek":2714},)" + userFields + "}}";
}

// What the claims of the daily dialogs write into the record.
std::string ClaimState() {
    // Flattens the claim fields into one string, so a single comparison before and after a tap
    // catches a change in any of them. The lists of sign-in totals and daily chests go in by size,
    // the pass claims by id. A new kind of claim has to be added here, or the refusal test below
    // cannot notice it. The pass is read without a null check, so the models must have made one
    // even for a record that names none.
    const UserData& u = *LocalDataManager::Instance().UserData;
    std::string s = std::to_string(u.signInData.totalSignTimes) + "/" + std::to_string(u.signInData.totalClaimed.size()) + "/" +
                    std::to_string(u.taskData.dailyRewards.size()) + "/" + std::to_string(u.entryRewardDay) + "/" +
                    std::to_string(u.subscribeDay) + "/" + std::to_string(u.adsClaim) + "/";
    for (int32_t c : u.royalPass->claimList) s += std::to_string(c) + ",";
    return s;
}

// The tables' lambdas capture nothing and get the running test as `t`, through which they reach
// the fixture's non-static helpers.
class DailyDialogsTest : public DailyScreensFixture {};

// Runs one claim twice per row on a freshly loaded record. The item count must rise by one payment
// and the record must hold one claim: for the first row that is 10 more gold, where 0 would mean a
// refused claim and 20 a double one.
TEST_F(DailyDialogsTest, ASecondClaimGrantsNothingTwice) {
    struct Row {
        const char* what;
        std::string record;
        int32_t item;   // what the claim pays
        int32_t paid;   // how much, once
        std::function<void(DailyDialogsTest&)> claimTwice;
        std::function<bool()> recorded;  // the record shows the claim once
    };
    const std::vector<Row> rows = {
        {"the due sign-in day", Record(R"("signInData":{})"), ItemID::Gold, 10,
         [](DailyDialogsTest& t) {
             // No sign-in yet, so the first day is due. The handler is called directly because the
             // rewards raised by the first claim would cover a second tap on screen; the reference
             // is taken once, so the second call comes from the same item.
             SignItem& day = *t.Launch<SignInDialog>().Days().front();
             day.OnItemClick();
             day.OnItemClick();
         },
         [] { return User().signInData.totalSignTimes == 1; }},
        {"a cumulative sign-in reward", Record(R"("signInData":{"totalSignTimes":5,"lastSignDay":19000})"), ItemID::Diamond, 5,
         [](DailyDialogsTest& t) {
             // Today is already signed (lastSignDay 19000), which leaves the milestone as the
             // thing to claim. It is recorded by its count of days, 5, not by its place in the
             // row.
             SignTotalItem& five = *t.Launch<SignInDialog>().Totals().front();
             five.OnItemClick();
             five.OnItemClick();
         },
         [] { return User().signInData.totalClaimed == std::vector<int32_t>{5}; }},
        {"a task chest", Record(R"("taskData":{"dailyServerDay":19000,"weeklyServerWeek":2714,"dailyTask":[{"id":3,"num":20,"progress":20,"claim":true}]})"),
         ItemID::Gold, 200,
         [](DailyDialogsTest& t) {
             // The one finished and claimed task gives the score that makes the first chest due.
             // Chests are recorded by index, hence {0} in the check below.
             TaskScoreItem& chest = *t.Launch<TaskDialog>().Chests().front();
             chest.OnChestClick();
             chest.OnChestClick();  // a chest of the earlier drawing
         },
         [] { return User().taskData.dailyRewards == std::vector<int32_t>{0}; }},
        {"a finished task", Record(R"("taskData":{"dailyServerDay":19000,"weeklyServerWeek":2714,"dailyTask":[{"id":3,"num":20,"progress":20}]})"),
         ItemID::Gold, 100,
         [](DailyDialogsTest& t) {
             // The first claim goes through the real button, which also proves that the row can be
             // reached by its path. The second calls the handler of whichever row now holds task
             // 3, since the list may have been drawn again after the claim.
             TaskDialog& d = t.Launch<TaskDialog>();
             t.Tap(PathIn(*d.List(), "Viewport/Content/TaskListItem_3/btnClaim"));
             // The rewards dialog covers the list now; a tap that came in the same frame:
             for (const auto& row : d.List()->ItemLIst())
                 if (auto* item = dynamic_cast<TaskListItem*>(row.get()); item && item->Ceil().id == 3) item->OnClaimClick();
         },
         [] { return User().taskData.dailyTask.front().claim; }},
        {"a free pass reward", Record(R"("royalPass":{"openDay":19000,"exp":10})"), ItemID::Gold, 100,
         [](DailyDialogsTest& t) {
             // 10 exp reach level 1. The left button is the free reward, stored as 110; the right
             // one, in the next row, is the advertisement reward, stored as 101. The two are
             // claimed independently.
             RoyalPassItem& level1 = *t.Launch<RoyalPassDialog>().Items().front();
             level1.OnLeftClick();
             level1.OnLeftClick();
         },
         [] { return User().royalPass->claimList == std::vector<int32_t>{110}; }},
        {"an advertisement pass reward, tapped again while the advertisement runs",
         Record(R"("royalPass":{"openDay":19000,"exp":10})"), ItemID::Diamond, 5,
         [](DailyDialogsTest& t) {
             // Both clicks come before any time passes, so the second one meets an advertisement
             // still running. The advance then lets it finish, and the reward must arrive once.
             RoyalPassItem& level1 = *t.Launch<RoyalPassDialog>().Items().front();
             level1.OnRightClick();
             level1.OnRightClick();
             Advance(1.0);
         },
         [] { return User().royalPass->claimList == std::vector<int32_t>{101}; }},
        {"the side-bar gems", Record(R"("entryRewardDay":0)"), ItemID::Diamond, 50,
         [](DailyDialogsTest& t) {
             // Set before the launch, so the dialog has the host's yes from its first drawing.
             // Without it the dialog offers the button that sends the player to the side bar, as
             // the host rewards test shows.
             HostRewards::SideBarQuery() = [] { return true; };
             EntryRewardsDialog& d = t.Launch<EntryRewardsDialog>();
             d.OnRewardClick();
             d.OnRewardClick();
         },
         [] { return User().entryRewardDay == 19000; }},
        {"the subscription gems", Record(R"("subscribeDay":0)"), ItemID::Diamond, 30,
         [](DailyDialogsTest& t) {
             // Answers within the call itself, so the claim does not have to wait for a frame.
             HostRewards::FeedQuery() = [](std::function<void(bool)> answer) { answer(true); };
             SubscribeDialog& d = t.Launch<SubscribeDialog>();
             d.OnClaimClick();
             d.OnClaimClick();
         },
         [] { return User().subscribeDay == 19000; }},
        {"an advertisement bonus", Record(R"("adsDay":19000,"adsNum":5)"), ItemID::Gold, 300,
         [](DailyDialogsTest& t) {
             // Five watched is exactly the first tier's mark. The claim is a routine, so it is
             // started with Fire; the second start follows with no frame between them.
             AdsRewardDialog& d = t.Launch<AdsRewardDialog>();
             engine::Fire(d.OnClaimClick());
             engine::Fire(d.OnClaimClick());
         },
         [] { return User().adsClaim == 1; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StartDaily(row.record);
        // Read after the start and before the launch, so what the record itself brings is left out
        // of the difference.
        const int32_t before = Count(row.item);
        row.claimTwice(*this);
        Frames(2);
        EXPECT_EQ(Count(row.item) - before, row.paid);
        EXPECT_TRUE(row.recorded());
        AlertDialogView::CloseAll();
        Frames(3);
        // The host queries are static and would outlive the row: a side bar or feed that still
        // answers yes would change what later rows and tests see.
        HostRewards::ResetForTests();
    }
}

// The counterpart of the test above: one refused tap per row, after which item counts and claim
// fields must be as they were, the expected tip must have shown and no rewards dialog may be on
// top.
TEST_F(DailyDialogsTest, AClaimNotYetDueOrAlreadyTakenShowsTheTipAndChangesNothing) {
    struct Row {
        const char* what;
        std::string record;
        std::function<void(DailyDialogsTest&)> tap;
        const char* tip;
    };
    // Where a count decides, the record stops one short of it: 4 sign-ins of 5, 9 exp of 10, 4
    // advertisements of 5. A comparison that is off by one would therefore pay out and fail here.
    // The chest row has no tasks at all, so its score is 0.
    const std::vector<Row> rows = {
        {"tomorrow's sign-in day", Record(R"("signInData":{})"),
         [](DailyDialogsTest& t) { t.Launch<SignInDialog>().Days()[1]->OnItemClick(); }, kLocked},
        {"a cumulative reward not reached", Record(R"("signInData":{"totalSignTimes":4})"),
         [](DailyDialogsTest& t) { t.Launch<SignInDialog>().Totals()[0]->OnItemClick(); }, kLocked},
        {"a chest below its score", Record(R"("signInData":{})"),
         [](DailyDialogsTest& t) { t.Launch<TaskDialog>().Chests()[0]->OnChestClick(); }, kLocked},
        {"a pass level not reached", Record(R"("royalPass":{"openDay":19000,"exp":9})"),
         [](DailyDialogsTest& t) { t.Launch<RoyalPassDialog>().Items()[0]->OnRightClick(); }, kLocked},
        {"an advertisement bonus before its count", Record(R"("adsDay":19000,"adsNum":4)"),
         [](DailyDialogsTest& t) { engine::Fire(t.Launch<AdsRewardDialog>().OnClaimClick()); }, "Watch 5 ads to get a Mega Reward!"},
        {"a fourth advertisement bonus on one day", Record(R"("adsDay":19000,"adsNum":20,"adsClaim":3)"),
         [](DailyDialogsTest& t) { engine::Fire(t.Launch<AdsRewardDialog>().OnClaimClick()); }, kTaken},
        {"the side-bar gems taken today", Record(R"("entryRewardDay":19000)"),
         [](DailyDialogsTest& t) {
             // The host says yes, so the refusal can come from nothing but today's stamp in the
             // record.
             HostRewards::SideBarQuery() = [] { return true; };
             t.Launch<EntryRewardsDialog>().OnRewardClick();
         },
         kTaken},
        {"the subscription gems taken today", Record(R"("subscribeDay":19000)"),
         [](DailyDialogsTest& t) { t.Launch<SubscribeDialog>().OnClaimClick(); }, kTaken},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StartDaily(row.record);
        const std::vector<int32_t> items = {Count(ItemID::Gold), Count(ItemID::Diamond), Count(3), Count(105)};
        // Taken before the dialog is launched, which happens inside `tap`. Opening the dialog must
        // therefore leave the claim fields alone as well.
        const std::string saved = ClaimState();
        row.tap(*this);
        Frames(3);
        EXPECT_EQ((std::vector<int32_t>{Count(ItemID::Gold), Count(ItemID::Diamond), Count(3), Count(105)}), items);
        EXPECT_EQ(ClaimState(), saved);
        const std::vector<std::string> tips = Tips();
        // Looks for the tip anywhere in the list, so further tips do no harm; on a failure the
        // last one shown is printed.
        EXPECT_NE(std::find(tips.begin(), tips.end(), row.tip), tips.end()) << (tips.empty() ? "no tip" : tips.back());
        // The cast gives null both for another dialog and for an empty stack, so either passes.
        EXPECT_EQ(dynamic_cast<RewardsDialog*>(AlertDialogView::CurrentStacked()), nullptr);
        AlertDialogView::CloseAll();
        Frames(3);
        HostRewards::ResetForTests();
    }
}

TEST_F(DailyDialogsTest, TheTaskDialogPlacesItsChestsAndCountsDownToTheDailyAndWeeklyReset) {
    // Five daily chests, four weekly ones.
    EXPECT_EQ((std::vector<float>{TaskDialog::ChestX(true, 0, 5), TaskDialog::ChestX(true, 4, 5)}), (std::vector<float>{-122.5f, 377.5f}));
    // The daily chests stand 125 apart, (377.5 + 122.5) / 4, and the weekly ones 155 apart: -152 +
    // 3 * 155 = 313. The halves are exact in a float, so plain equality holds.
    EXPECT_EQ((std::vector<float>{TaskDialog::ChestX(false, 0, 4), TaskDialog::ChestX(false, 1, 4), TaskDialog::ChestX(false, 3, 4)}),
              (std::vector<float>{-152, 3, 313}));
    const int64_t dayMs = 86400000;
    struct Clock {
        const char* what;
        bool weekly;
        int64_t serverMs;
        int32_t day;
        const char* text;
    };
    // The time and the day number must agree, as the day is passed in and not worked out here. On
    // the Monday one second of the week is gone, leaving 604799 s: 6 days and 23 hours, with the
    // minutes dropped. Below an hour the text changes to minutes and seconds.
    const Clock clocks[] = {
        {"daily, 10 s before the day ends", false, 19000 * dayMs + dayMs - 10000, 19000, "Resets in : 00:10"},
        {"weekly on a Sunday, 10 s before the day ends", true, 19001 * dayMs + dayMs - 10000, 19001, "Resets in : 00:10"},
        {"weekly on a Monday just after the day began", true, 19002 * dayMs + 1000, 19002, "Resets in : 6d 23h"},
    };
    for (const Clock& c : clocks) EXPECT_EQ(TaskDialog::CountdownText(c.weekly, c.serverMs, c.day), c.text) << c.what;

    // Score 60 of the last threshold 80: three claimed tasks; one finished task waits above the rest.
    StartDaily(Record(R"("taskData":{"dailyServerDay":19000,"weeklyServerWeek":2714,"dailyTask":[)"
                      R"({"id":3,"num":20,"progress":20,"claim":true},{"id":5,"num":3,"progress":3,"claim":true},)"
                      R"({"id":9,"num":1,"progress":1,"claim":true},{"id":1,"num":1,"progress":0},{"id":6,"num":1,"progress":1}]})"));
    TaskDialog& d = Launch<TaskDialog>();
    EXPECT_EQ(Text(d, "SafeArea/Content/score/myScore/myScoreTxt"), "60");
    EXPECT_FLOAT_EQ(Fill(d, "SafeArea/Content/score/progress/progressBar"), 0.75f);
    ASSERT_EQ(d.Chests().size(), 3u);
    // 60 points are enough for the first chest but not for the last, which needs 80. A due chest
    // moves, an unreached one stands still.
    EXPECT_EQ(d.Chests()[0]->Data().status, RewardStatus::Reward);
    EXPECT_EQ(d.Chests()[2]->Data().status, RewardStatus::NoReward);
    EXPECT_TRUE(d.Chests()[0]->Animating());
    EXPECT_FALSE(d.Chests()[2]->Animating());
    ASSERT_EQ(d.List()->Ceils().size(), 5u);
    // Task 6 is the last in the record, so finding it first proves that the list was sorted and
    // not just copied.
    EXPECT_EQ(d.List()->Ceils()[0].id, 6) << "finished and unclaimed first";
    EXPECT_TRUE(Shown(d, "SafeArea/Content/dailyRed"));
    EXPECT_FALSE(Shown(d, "SafeArea/Content/weeklyRed"));
    EXPECT_TRUE(Shown(d, "SafeArea/Content/btnDailyLight"));
    Advance(1.1);
    // A test for the beginning of the text, since the server clock is not set in this test and the
    // remaining time is left open.
    EXPECT_EQ(Text(d, "SafeArea/Content/refreshTime").rfind("Resets in : ", 0), 0u);
    // The weekly tab: its chests, an empty score and the tab looks.
    TapIn(d, "SafeArea/Content/btnWeeklyDark");
    EXPECT_EQ(TaskModel::Instance().GetTaskType(), TaskModel::TaskType::Weekly);
    EXPECT_TRUE(Shown(d, "SafeArea/Content/btnWeeklyLight"));
    EXPECT_EQ(d.Chests().size(), 1u);
    EXPECT_EQ(Text(d, "SafeArea/Content/score/myScore/myScoreTxt"), "0");
    // The chosen tab is kept in the model, not in the dialog, so it is put back for whoever opens
    // the tasks next.
    TaskModel::Instance().SetTaskType(TaskModel::TaskType::Daily);
}

TEST_F(DailyDialogsTest, TheSignInShowsTheWeekTheMilestonesAndTheNextDay) {
    // 10 sign-ins are one full week and 3 days. The last was on day 18999, yesterday, so the next
    // one is due; with 19000 here it would already be taken. Of the milestones, 5 is claimed and
    // 10 is reached but open.
    StartDaily(Record(R"("signInData":{"totalSignTimes":10,"lastSignDay":18999,"totalClaimed":[5]})"));
    SignInDialog& d = Launch<SignInDialog>();
    ASSERT_EQ(d.Days().size(), 7u);
    ASSERT_EQ(d.Totals().size(), 4u);
    // Ten sign-ins: days 1 to 3 of this week claimed, day 4 due.
    const std::vector<std::pair<float, float>> at = {{-265, 295}, {0, 295}, {265, 295}, {-265, 0}, {0, 0}, {265, 0}, {0, -295}};
    // Days 1 to 6 fill two rows of three; day 7 stands alone in the middle below them and is
    // wider. The size check above must stay an ASSERT, because this loop indexes the days without
    // checking.
    for (size_t i = 0; i < 7; ++i) {
        const auto p = d.Days()[i]->DisplayObject()->transform()->LocalPosition();
        EXPECT_EQ((std::pair<float, float>{p.x, p.y}), at[i]) << "day " << i + 1;
    }
    EXPECT_EQ(d.Days()[6]->RootRect()->SizeDelta().x, 780);
    EXPECT_TRUE(Shown(*d.Days()[2], "claimed"));
    EXPECT_TRUE(Shown(*d.Days()[3], "glow"));
    // The text is read with its colour tags. Today and the seventh day share one colour, an
    // ordinary coming day has the other.
    EXPECT_EQ(Text(*d.Days()[3], "day"), "<color=#D08110>Today</color>");
    EXPECT_EQ(Text(*d.Days()[4], "day"), "<color=#0F77A6>Day 5</color>");
    EXPECT_EQ(Text(*d.Days()[6], "day"), "<color=#D08110>Day 7</color>");
    EXPECT_EQ(d.Days()[0]->Rewards().Icons().size(), 1u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(d.Totals()[i]->DisplayObject()->transform()->LocalPosition().x, -150.0f + 150.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(Fill(d, "SafeArea/Content/signTotal/progress/progressBar"), 0.5f);
    EXPECT_TRUE(d.Totals()[0]->Reward().First()->DisplayObject() != nullptr);
    EXPECT_TRUE(Shown(*d.Totals()[1], "glow")) << "10 reached, not claimed";
    EXPECT_FALSE(Shown(*d.Totals()[0], "glow"));
    // 10:00 of the server day, then the ticks of the next two seconds.
    SetServerSec(19000 * 86400 + 36000);
    Advance(2.05);
    // At 10:00 there are 14 hours left, and two ticks later 13:59:58. The comparison stops before
    // the last digit, so a tick more or less between the frames does not matter.
    EXPECT_EQ(Text(d, "SafeArea/Content/refreshTime").substr(0, 23), "Next Reward in: 13:59:5");
    // The seconds still fit an int, but their product with 1000 does not, so the factor has to be
    // 64 bits wide.
    EXPECT_EQ(SignInDialog::CountdownText((19000 * 86400 + 86399) * int64_t{1000}), "Next Reward in: 00:01");
    // A tap as a player makes it signs day 4 in, with its sound, task step and report.
    TapIn(*d.Days()[3], "");
    EXPECT_EQ(User().signInData.totalSignTimes, 11);
    EXPECT_TRUE(Shown(*d.Days()[3], "claimed"));
    CloseRewards();
    EXPECT_TRUE(d.IsShow());
}

TEST_F(DailyDialogsTest, TheSeasonPassShowsTheLevelsScrollsToTheOneBeingFilledAndRollsAtTheSeasonsEnd) {
    struct Case {
        const char* what;
        int32_t exp;
        const char* keyLevel;
        const char* progress;
        float fill;
    };
    // A level takes 10 exp, and the number shown is the level being filled: 14 exp are level 1
    // complete and 4 of the 10 for level 2. Once the third and last level is complete there is
    // nothing left to fill, so the text is "Max" and the bar is full.
    const Case cases[] = {
        {"no keys", 0, "1", "0/10", 0.0f},
        {"level 1 and 4 keys", 14, "2", "4/10", 0.4f},
        {"every level", 30, "3", "Max", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartDaily(Record(R"("royalPass":{"openDay":19000,"exp":)" + std::to_string(c.exp) + "}"));
        RoyalPassDialog& d = Launch<RoyalPassDialog>();
        EXPECT_EQ(Text(d, "SafeArea/top/key/level/keyLevel"), c.keyLevel);
        EXPECT_EQ(Text(d, "SafeArea/top/key/keyProgressText"), c.progress);
        EXPECT_FLOAT_EQ(Fill(d, "SafeArea/top/key/keyProgressBar"), c.fill);
        ASSERT_EQ(d.Items().size(), 3u);
        const int32_t level = UserModel::Instance().GetRoyalPassLevel();
        for (const auto& item : d.Items()) {
            const int32_t id = item->Def()->ID;
            EXPECT_EQ(Shown(*item, "lock"), level < id) << id;
            // The line marks the first locked row, but not while no level is reached. With 14 exp,
            // level 1, it is on row 2; with 0 exp it is on none, and with 30 the row after the
            // last does not exist.
            EXPECT_EQ(Shown(*item, "topLine"), level > 0 && id == level + 1) << id;
            EXPECT_EQ(Shown(*item, "btnLeft/redImg"), level >= id) << id;
            EXPECT_EQ(Shown(*item, "btnRight/rightAds"), level >= id) << id;
            // Rows are 300 high and placed by their middle, going down: -150, -450, -750.
            EXPECT_FLOAT_EQ(item->DisplayObject()->transform()->LocalPosition().y, -(static_cast<float>(id) - 0.5f) * 300) << id;
        }
        AlertDialogView::CloseAll();
        Frames(3);
    }
    // Level 1 reached, the free reward taken: only the advertisement mark is left on the row.
    StartDaily(Record(R"("royalPass":{"openDay":18994,"exp":10,"round":2,"claimList":[110]})"));
    // A season lasts 7 days: opened on day 18994, it ends as day 19001 begins. One tick later the
    // text must read 00:02.
    SetServerSec(19000 * 86400 + 86400 - 3);  // three seconds before the season's end
    RoyalPassDialog& d = Launch<RoyalPassDialog>();
    RoyalPassItem& level1 = *d.Items().front();
    EXPECT_TRUE(Shown(level1, "btnLeft/leftSelect"));
    EXPECT_FALSE(Shown(level1, "btnLeft/redImg"));
    EXPECT_TRUE(Shown(level1, "btnRight/rightAds"));
    Advance(1.05);
    EXPECT_EQ(Text(d, "SafeArea/top/time/timeText"), "00:02");
    EXPECT_EQ(User().royalPass->round, 2) << "the ticks read no season state";
    SetServerSec(19001 * 86400 + 1);
    // The clock has jumped past the end, and the open dialog's next tick has to notice it by
    // itself; nothing is tapped or opened again.
    Advance(1.05);
    // The season rolled once, was saved, and the open dialog shows the new one.
    EXPECT_EQ(User().royalPass->round, 3);
    EXPECT_EQ(User().royalPass->openDay, 19001);
    EXPECT_TRUE(User().royalPass->claimList.empty());
    EXPECT_EQ(Text(d, "SafeArea/top/key/keyProgressText"), "0/10");
    // The row is fetched again, because `level1` was taken from the list of the old season.
    EXPECT_TRUE(Shown(*d.Items().front(), "lock"));
    EXPECT_EQ(Text(d, "SafeArea/top/time/timeText"), "6d 23h");
    // Two more ticks in the new season: a roll that fired on each tick would take the round past
    // 3.
    Advance(2.1);
    EXPECT_EQ(User().royalPass->round, 3);
}

TEST_F(DailyDialogsTest, TheAdvertisementBonusesShowTheTierMarkTheDayAndCloseOnTheLast) {
    StartDaily(Record(R"("adsDay":19000,"adsNum":3)"));
    {
        AdsRewardDialog& d = Launch<AdsRewardDialog>();
        EXPECT_EQ(Text(d, "SafeArea/Content/progress/progressText"), "Progress：3/5");
        EXPECT_FLOAT_EQ(Fill(d, "SafeArea/Content/progress/progressBar"), 0.6f);
        // One line fewer than the tier's mark, as they divide the bar: 4 for 5 advertisements and
        // 14 for 15 further down.
        EXPECT_EQ(d.LineCount(), 4);
        EXPECT_TRUE(Grey(d, "SafeArea/Content/btnClaim"));
        EXPECT_EQ(Text(d, "SafeArea/Content/tips"), "Watch 5 ads to get a Mega Reward!");
        // Opening the dialog is itself recorded, and from then on the model no longer asks for it
        // to pop up.
        EXPECT_TRUE(User().popAdsDialog);
        EXPECT_FALSE(UserModel::Instance().NeedPopAdsRewards());
        // The block ends together with the dialog, so the reference to it cannot be used
        // afterwards and its name is free for the next one.
        AlertDialogView::CloseAll();
        Frames(3);
    }
    // Twelve watched, the first bonus taken: the second tier, due; claimed, the third tier shows.
    User().adsNum = 15;
    User().adsClaim = 1;
    AdsRewardDialog& d = Launch<AdsRewardDialog>();
    // The text shows the real count against the tier's mark and does not cap it. The 15 watched
    // therefore also satisfy the third tier, which is due as soon as the second is claimed.
    EXPECT_EQ(Text(d, "SafeArea/Content/progress/progressText"), "Progress：15/10");
    EXPECT_TRUE(d.Ready());
    TapIn(d, "SafeArea/Content/btnClaim");
    EXPECT_EQ(User().adsClaim, 2);
    CloseRewards();
    Advance(0.6);
    EXPECT_EQ(Text(d, "SafeArea/Content/progress/progressText"), "Progress：15/15");
    EXPECT_EQ(d.LineCount(), 14);
    EXPECT_EQ(d.Rewards().Icons().size(), 2u);
    // The last bonus: the dialog is gone before the rewards show.
    const int32_t boxes = Count(105) + Count(3);
    TapIn(d, "SafeArea/Content/btnClaim");
    EXPECT_EQ(User().adsClaim, 3);
    EXPECT_GT(Count(105) + Count(3), boxes);
    // Checked while the rewards are still open: the finished dialog must be gone from the whole
    // stack, not just from its top.
    for (AlertDialogView* listed : AlertDialogView::StackDialogs()) EXPECT_EQ(dynamic_cast<AdsRewardDialog*>(listed), nullptr);
    CloseRewards();
    EXPECT_EQ(OpenDialogCount(), 0u);
    // A new server day starts the counters again.
    SetServerSec(19001 * 86400 + 100);
    AdsRewardDialog& next = Launch<AdsRewardDialog>();
    // Launching on the next day is enough to reset the count, although the record still held 15
    // watched and three bonuses taken.
    EXPECT_EQ(Text(next, "SafeArea/Content/progress/progressText"), "Progress：0/5");
    EXPECT_EQ(User().adsDay, 19001);
}

TEST_F(DailyDialogsTest, TheHostRewardsKeepTheTopBarLowAndFollowTheHost) {
    StartDaily();
    const int32_t gems = Count(ItemID::Diamond);
    // On a phone: the side-bar dialog only sends the player there; the subscription only asks.
    {
        EntryRewardsDialog& d = Launch<EntryRewardsDialog>();
        EXPECT_TRUE(Shown(d, "SafeArea/Content/btnEntry"));
        EXPECT_FALSE(Shown(d, "SafeArea/Content/btnReward"));
        ASSERT_NE(d.Reward().First(), nullptr);
        TapIn(d, "SafeArea/Content/btnEntry");
        Frames(3);
        // Going to the side bar closes the dialog without a claim; the gems are left for a later
        // opening.
        EXPECT_TRUE(d.IsClosed());
    }
    {
        SubscribeDialog& d = Launch<SubscribeDialog>();
        EXPECT_TRUE(Shown(d, "SafeArea/Content/btnSubscribe"));
        EXPECT_FALSE(Shown(d, "SafeArea/Content/btnClaim"));
        TapIn(d, "SafeArea/Content/btnSubscribe");
        // Asking for the subscription pays nothing by itself.
        EXPECT_EQ(Count(ItemID::Diamond), gems);
        d.CloseAlert();
        Advance(0.5);
    }
    // Taken today: a grey icon without a button; a grey claim button.
    User().entryRewardDay = 19000;
    User().subscribeDay = 19000;
    {
        // The stamps were written straight into the live record, so the dialogs have to read them
        // as they open.
        EntryRewardsDialog& d = Launch<EntryRewardsDialog>();
        EXPECT_FALSE(Shown(d, "SafeArea/Content/btnEntry"));
        EXPECT_FALSE(Shown(d, "SafeArea/Content/btnReward"));
        d.CloseAlert();
        Advance(0.5);
        SubscribeDialog& s = Launch<SubscribeDialog>();
        EXPECT_TRUE(Shown(s, "SafeArea/Content/btnClaim"));
        EXPECT_TRUE(Grey(s, "SafeArea/Content/btnClaim"));
        TapIn(s, "SafeArea/Content/btnClaim");
        Advance(0.5);
        // A tap on the grey claim button still does something: it closes the dialog.
        EXPECT_TRUE(s.IsClosed());
    }
    // The bar was only ever put low: never lifted above the dialogs by them.
    ASSERT_FALSE(topBar.empty());
    // The fixture's list holds true for a lifted bar. The check above that it is not empty
    // matters, as a count over an empty list would be 0 whatever the dialogs did.
    EXPECT_EQ(std::count(topBar.begin(), topBar.end(), true), 0);
}

TEST_F(DailyDialogsTest, CountdownsToTheNextDayAndWeek) {
    const int64_t dayMs = 86400000;
    // The first moment of a day has the whole day ahead of it, not 0 seconds. In the last
    // millisecond the result is rounded up to 1, so the countdown does not reach 0 before the day
    // has changed.
    EXPECT_EQ(DailyCountdown::SecondsToNextDay(19000 * dayMs), 86400);
    EXPECT_EQ(DailyCountdown::SecondsToNextDay(19000 * dayMs + dayMs - 1), 1);
    // 19002 is a Monday: a whole week; the Sunday before: one day.
    EXPECT_EQ(DailyCountdown::SecondsToNextWeek(19002 * dayMs, 19002), 7 * 86400);
    EXPECT_EQ(DailyCountdown::SecondsToNextWeek(19001 * dayMs, 19001), 86400);
}

}  // namespace
