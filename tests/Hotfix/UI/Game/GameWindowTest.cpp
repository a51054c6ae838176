// The battle window over a battle-run model the test makes and drives through its events, as the
// game stage opens and closes the window: what shows on the first show, orbs that land and feed the
// bar, the banners and the overlay by table, the add-unit button, and the window reused for a
// second battle with nothing of the first left over.
#include "Hotfix/UI/Game/GameWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "BaseLib/SDK/DeviceUtil.h"
#include "Hotfix/Config/ChapterConfig.h"
#include "Hotfix/Config/RougeSkillConfig.h"
#include "Hotfix/Data/Game/Event/GameEvent.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Game/Model/GameScreens.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/support/ScreensFixture.h"
#include "engine/Audio/AudioLog.h"
#include "engine/Routines/Routines.h"

namespace {

using namespace Hotfix;

// Opens the battle window over a run that is constructed but not stepped, raises the run's events
// by hand and reads what the window shows. A test goes through StartAt for tables and record,
// NewRun, Open, then Raise or Orb; Raise dispatches through the existing run, so it needs one.
// LeaveBattle disposes the run before it closes the window, so the window must cope with a run
// that is already gone. The same window serves several battles, and what one leaves behind for the
// next is a main concern here.
class GameWindowTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        GameModel::ResetForTests();
        // The debug switch is global and one test turns it on, so it is put back both here and in
        // TearDown.
        BaseLib::DeviceUtil::SetIsDebug(false);
        // Gives rows for just the two sounds that the tests count with Played.
        SoundManager::SetSoundVolRows([] {
            return std::vector<SoundVolRow>{{1, GameWindow::kBossSound, 1, 0, 0, ""}, {2, GameWindow::kExpSound, 1, 0, 0, ""}};
        });
    }
    void TearDown() override {
        // Here the window closes while the run may still exist, the reverse of LeaveBattle; both
        // orders have to work.
        Close();
        if (GameModel* run = GameModel::Existing()) run->Dispose();
        GameModel::ResetForTests();
        GameScreens::ResetForTests();
        BaseLib::DeviceUtil::SetIsDebug(false);
        // Undoes the screen size that the frozen overlay test sets.
        engine::Device::ResetForTests();
        ScreensFixture::TearDown();
    }

    // Chapter rows of the given difficulties (chapter id = index + 1) and a record at `chapter`.
    void StartAt(int32_t chapter, int32_t topLevel, std::vector<int32_t> difficulties = {0, 1, 2}) {
        std::vector<collection::Cells> rows;
        // With the default {0, 1, 2}, chapter 1 has difficulty 0, chapter 2 has 1 and chapter 3
        // has 2; the banner test counts on this.
        for (size_t i = 0; i < difficulties.size(); ++i)
            rows.push_back({{"ID", std::to_string(i + 1)}, {"Difficulty", std::to_string(difficulties[i])}});
        ASSERT_TRUE(ChapterConfig().Deserialize(configrows::Rows<ChapterDef>(rows)));
        // curLevel picks the chapter the window draws, while maxLevel decides what the add-unit
        // button offers.
        Start(R"({"UserData": {"curLevel": )" + std::to_string(chapter) + R"(, "maxLevel": )" + std::to_string(topLevel) + "}}");
    }
    // A fresh run as the game stage makes one before it opens the window (constructed, not stepped).
    static GameModel& NewRun() { return GameModel::Instance(); }
    // Needs StartAt and a run before it. The opening is fired and not awaited, hence the frames
    // before the window is looked up. A failed assertion ends only this helper.
    void Open() {
        engine::Fire(WindowManager::Instance().OpenWindow(GameWindow::kWindowId, {}));
        Frames(3);
        ASSERT_NE(Window(), nullptr);
        ASSERT_TRUE(Window()->IsShow());
    }
    // As the game stage leaves the battle: the run is disposed, then the window closes.
    void LeaveBattle() {
        if (GameModel* run = GameModel::Existing()) run->Dispose();
        Close();
    }
    static void Close() { WindowManager::Instance().CloseWindow(GameWindow::kWindowId); }
    static GameWindow* Window() { return WindowManager::Instance().GetWindow<GameWindow>(GameWindow::kWindowId); }
    // Needs a registered window; gives null when the path finds nothing.
    static engine::GameObject* Child(const std::string& path) {
        engine::Transform* t = Window()->DisplayObject()->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // A path that finds nothing counts as not shown, and so does an active child under a hidden
    // parent.
    static bool Shown(const std::string& path) { return Child(path) && Child(path)->ActiveInHierarchy(); }
    // Has no null check, so the path must exist and carry a text.
    static std::string Text(const std::string& path) { return Child(path)->GetComponent<engine::TextGraphic>()->GetText(); }
    // Goes through the existing run, so it must not be called after LeaveBattle. The payload must
    // have the type the event's listener expects: a bool for the on/off events, a pair for an orb.
    static void Raise(const char* name, std::any payload = {}) { GameModel::Existing()->DispatchEvent(name, std::move(payload)); }
    // Players started for the sound (its clip loads a frame later).
    static int Played(const std::string& sound) {
        int n = 0;
        for (const engine::AudioLog::Entry& e : engine::AudioLog::Entries())
            if (e.action == engine::AudioLog::Action::Play && e.clip.find(sound.substr(sound.find('/') + 1)) != std::string::npos) ++n;
        return n;
    }
    // std::any gives its content back only as the exact type stored, so the pair's types are
    // spelled out and not left to deduction.
    static void Orb(float exp) { Raise(GameEvent::ShowExp, std::pair<engine::Vector3, float>(engine::Vector3(0, 0, 0), exp)); }
};

// 0.125 * 100 is exactly 12.5 and goes to the even 12, where rounding halves up would show 13.
TEST_F(GameWindowTest, ThePercentRoundsTheSinglePrecisionProductHalfToEven) {
    const std::pair<float, int32_t> cases[] = {{0.125f, 12}, {0.145f, 14}, {0.135f, 14}, {1.0f, 100}, {0.0f, 0}};
    for (const auto& [fraction, shown] : cases) EXPECT_EQ(GameWindow::ExpPercent(fraction), shown) << fraction;
}

// 2400 / 1080 is 1.25 times 16 / 9, so the height scale grows from 1.5 to 1.5 * 1.25 = 1.875. For
// 1600 x 2560 the ratio is 1.6, and the width scale becomes 1.5 * (16 / 9) / 1.6 = 1.667. The 1920
// case is exactly 16 by 9 and keeps 1.5 throughout.
TEST_F(GameWindowTest, TheFrozenOverlayCoversScreensTallerAndWiderThanSixteenByNine) {
    struct Case {
        int32_t w, h;
        engine::Vector3 scale;
    };
    const Case cases[] = {{1080, 2400, {1.5f, 1.875f, 1.5f}}, {1080, 1920, {1.5f, 1.5f, 1.5f}}, {1600, 2560, {1.667f, 1.5f, 1.125f}}};
    for (const Case& c : cases) {
        const engine::Vector3 s = GameWindow::FrozenScale(c.w, c.h);
        // The tolerance has to cover the expected 1.667, which is itself rounded from 1.6667.
        EXPECT_NEAR(s.x, c.scale.x, 5e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(s.y, c.scale.y, 5e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(s.z, c.scale.z, 5e-4) << c.w << "x" << c.h;
    }
}

// A length of 2100 would take 2100 / 700 = 3 s and is capped at 1.2; 350 takes 350 / 700 = 0.5 s.
TEST_F(GameWindowTest, AnOrbFliesItsLengthAtSevenHundredAndAtMostOnePointTwoSeconds) {
    EXPECT_FLOAT_EQ(GameWindow::OrbFlightTime(2100), 1.2f);
    EXPECT_FLOAT_EQ(GameWindow::OrbFlightTime(350), 0.5f);
    EXPECT_FLOAT_EQ(GameWindow::OrbFlightTime(0), 0.0f);
}

TEST_F(GameWindowTest, TheFirstShowDrawsTheChapterAndHidesEverythingABattleRaisesLater) {
    StartAt(2, 6);
    NewRun();
    Open();
    EXPECT_EQ(Text("SafeArea/top/chapterName"), "Chapter.2");
    // Chapter 2 is the second default row, so its difficulty is 1.
    EXPECT_EQ(Text("SafeArea/top/quality/qualityDesc"), MapModel::GetDifficultyDesc(1));
    EXPECT_EQ(Text("SafeArea/top/btnTimeScale/timeScaleText"), "1x");
    // The run has not been stepped, so it has neither kills nor a total yet.
    EXPECT_EQ(Text("SafeArea/top/monster/monsterNum"), "0/0");
    EXPECT_EQ(Text("SafeArea/bot/progress/progressText"), "0%");
    for (const char* hidden : {"SafeArea/mask", "SafeArea/center/HardTips", "SafeArea/center/BossTips", "FX_IceLCDEffect",
                               "SafeArea/guide", "SafeArea/top/btnVictory", "SafeArea/bot/btnAddUnit", "SafeArea/bot/exp",
                               "SafeArea/ComboRandomView", "SafeArea/top/KeyCollectView"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    for (const char* shown : {"SafeArea/top", "SafeArea/bot", "SafeArea/center/HeroTouchView", "SafeArea/bot/BoosterView"})
        EXPECT_TRUE(Shown(shown)) << shown;
}

// The same run stays while the window is closed and opened again, so the button has to follow the
// switch at each show and not keep the state of the first.
TEST_F(GameWindowTest, TheVictoryButtonShowsOnlyWithTheDebugSwitch) {
    StartAt(1, 1);
    NewRun();
    BaseLib::DeviceUtil::SetIsDebug(true);
    Open();
    EXPECT_TRUE(Shown("SafeArea/top/btnVictory"));
    Close();
    BaseLib::DeviceUtil::SetIsDebug(false);
    Open();
    EXPECT_FALSE(Shown("SafeArea/top/btnVictory"));
}

TEST_F(GameWindowTest, TheBannersFollowTheChapterDifficultyWithTheBossSoundAndTheMask) {
    struct Case {
        int32_t chapter;
        bool hard, boss, sound;
    };
    // Difficulty 0 raises no banner and plays no sound, yet the mask comes up for it as well.
    const Case cases[] = {{1, false, false, false}, {2, true, false, true}, {3, false, true, true}};
    StartAt(1, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter));
        // The record changes before the run is made and the window opened, so both start on the
        // new chapter.
        Hotfix::LocalDataManager::Instance().UserData->curLevel = c.chapter;
        NewRun();
        Open();
        // Cleared after the opening, so that only sounds played for the event are counted.
        engine::AudioLog::Clear();
        Raise(GameEvent::ShowGameFeature, true);
        // The clip loads a frame after the player starts, so the log is read only after some
        // frames.
        Frames(2);
        EXPECT_EQ(Shown("SafeArea/center/HardTips"), c.hard);
        EXPECT_EQ(Shown("SafeArea/center/BossTips"), c.boss);
        EXPECT_TRUE(Shown("SafeArea/mask"));
        EXPECT_EQ(Played(GameWindow::kBossSound) > 0, c.sound);
        Raise(GameEvent::ShowGameFeature, false);
        // No frame runs in between: the hiding happens while the event is dispatched.
        EXPECT_FALSE(Shown("SafeArea/center/HardTips"));
        EXPECT_FALSE(Shown("SafeArea/center/BossTips"));
        EXPECT_FALSE(Shown("SafeArea/mask"));
        LeaveBattle();
    }
}

TEST_F(GameWindowTest, TheFrozenOverlayAndTheGuidePanelFollowTheirEvents) {
    StartAt(1, 6);
    NewRun();
    // The size is set before the opening, so the overlay finds the tall screen whenever it works
    // out its scale.
    engine::Device::SetScreenSize(1080, 2400);
    Open();
    const std::pair<const char*, bool> steps[] = {{GameEvent::ShowFrozen, true}, {GameEvent::ShowFrozen, false}};
    for (const auto& [event, flag] : steps) {
        Raise(event, flag);
        EXPECT_EQ(Shown("FX_IceLCDEffect"), flag);
    }
    const engine::Vector3 s = Child("FX_IceLCDEffect")->transform()->LocalScale();
    // 1.875 is the height scale of a 1080 x 2400 screen, so the overlay uses what FrozenScale
    // gives.
    EXPECT_NEAR(s.y, 1.875f, 1e-4);
    Raise(GameEvent::ShowFirstGuide, true);
    EXPECT_TRUE(Shown("SafeArea/guide/btnGuide"));
    // The guide takes the place of both bars; they come back when it ends.
    EXPECT_FALSE(Shown("SafeArea/top"));
    EXPECT_FALSE(Shown("SafeArea/bot"));
    Raise(GameEvent::ShowFirstGuide, false);
    EXPECT_FALSE(Shown("SafeArea/guide"));
    EXPECT_TRUE(Shown("SafeArea/top"));
}

TEST_F(GameWindowTest, AnOrbLandsAfterItsFlightAndOnlyThenCreditsTheRun) {
    StartAt(1, 6);
    GameModel& run = NewRun();
    Open();
    Orb(5);
    EXPECT_EQ(Window()->OrbsInFlight(), 1);
    EXPECT_FLOAT_EQ(run.GetTotalExp(), 0.0f) << "nothing is credited before the landing";
    // Longer than the 1.2 s cap, so the orb must have landed however far it had to fly.
    Advance(1.3);
    Frames(2);
    EXPECT_FLOAT_EQ(run.GetTotalExp(), 5.0f);
    EXPECT_EQ(Window()->OrbsInFlight(), 0) << "the orb is gone once it landed";
    EXPECT_GT(Played(GameWindow::kExpSound), 0);
}

TEST_F(GameWindowTest, AnOrbShorterThanTheSoundsLeadSoundsOnceAndLandsOnce) {
    StartAt(1, 6);
    GameModel& run = NewRun();
    Open();
    // Without a battle camera a kill projects to the screen's corner: the orbs' parent is put there,
    // so the orb starts on its target and flies 0 s.
    Child("SafeArea/bot/expParent")->transform()->SetPosition({0, 0, 0});
    // Cleared so that the count below holds this orb's sound alone.
    engine::AudioLog::Clear();
    Orb(2);
    Advance(0.2);
    Frames(2);
    EXPECT_FLOAT_EQ(run.GetTotalExp(), 2.0f);
    EXPECT_EQ(Window()->OrbsInFlight(), 0);
    // The sound is normally due shortly before the landing. Here that moment lies before the start
    // of the flight, so it must neither be skipped nor played a second time at the landing.
    EXPECT_EQ(Played(GameWindow::kExpSound), 1);
}

TEST_F(GameWindowTest, WhileShownTheWindowAnswersTheRunsOrbsAndWithoutItTheRunIsCreditedAtOnce) {
    StartAt(1, 6);
    // Lets GameScreens::ExpOrb reach the window while it is shown; TearDown resets these answers.
    GameWindow::InstallRunAnswers();
    GameModel& run = NewRun();
    Open();
    GameScreens::ExpOrb({0, 0, 0}, 3);
    EXPECT_FLOAT_EQ(run.GetTotalExp(), 0.0f) << "the shown window's orb credits it when it lands";
    // Closes with the first orb still in flight. That orb is never credited: the total below is at
    // most 3, not 6.
    Close();
    // A run without a shown window: the headless answer.
    GameScreens::ExpOrb({0, 0, 0}, 3);
    // The headless answer credits only an initialised run, so the expected total depends on the
    // run's state.
    EXPECT_FLOAT_EQ(run.GetTotalExp(), run.IsInitialized() ? 3.0f : 0.0f);
}

TEST_F(GameWindowTest, TheAddUnitButtonFollowsTheOfferAndTheTopLevel) {
    const RougeSkillDef* offer = nullptr;
    struct Case {
        int32_t topLevel;
        bool button, badge;
    };
    // The button needs top level 4 and its ad badge top level 5; at 3 an offer shows nothing.
    const Case cases[] = {{3, false, false}, {4, true, false}, {5, true, true}};
    StartAt(1, 1);
    ASSERT_TRUE(RougeSkillConfig().Deserialize(configrows::Rows<RougeSkillDef>({{{"ID", "3023"}}})));
    offer = RougeSkillConfig::Get(3023);
    ASSERT_NE(offer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE("top level " + std::to_string(c.topLevel));
        Hotfix::LocalDataManager::Instance().UserData->maxLevel = c.topLevel;
        GameModel& run = NewRun();
        Open();
        // Setting the field tells the window nothing; the event raised after it makes the window
        // read the offer.
        run.AdUnit = offer;
        Raise(GameEvent::AdUnitChange);
        EXPECT_EQ(Shown("SafeArea/bot/btnAddUnit"), c.button);
        EXPECT_EQ(Shown("SafeArea/bot/btnAddUnit_Fx"), c.button);
        // Reads the badge's own flag, which has to be right even at top level 3, where its parent
        // is hidden.
        EXPECT_EQ(Child("SafeArea/bot/btnAddUnit/btnAddUnitAds")->ActiveSelf(), c.badge);
        run.AdUnit = nullptr;
        Raise(GameEvent::AdUnitChange);
        EXPECT_FALSE(Shown("SafeArea/bot/btnAddUnit"));
        LeaveBattle();
    }
}

// The second value of AttrList names the figure: row 4001 loads Hero/201_spine.prefab and row 4002
// loads 202. Holding and releasing a load lets the test choose the order in which the figures
// arrive.
TEST_F(GameWindowTest, OfTwoOffersInQuickSuccessionTheNewerOnesFigureWinsAndABattleLaterShowsNone) {
    StartAt(1, 6);
    ASSERT_TRUE(RougeSkillConfig().Deserialize(configrows::Rows<RougeSkillDef>(
        {{{"ID", "4001"}, {"AttrList", "AddUnit,201"}}, {{"ID", "4002"}, {"AttrList", "AddUnit,202"}}})));
    for (const char* hero : {"201", "202"})
        loader->Put(std::string("Hero/") + hero + "_spine.prefab", engine::AssetKind::Layout,
                    std::string(R"({"root": {"name": "figure)") + hero + R"("}})");
    auto figures = [] {
        std::vector<std::string> names;
        engine::Transform* spine = Child("SafeArea/bot/btnAddUnit/spine")->transform();
        // A destroyed figure may still be listed under its parent, so it is left out.
        for (int i = 0; i < spine->ChildCount(); ++i)
            if (!spine->GetChild(i)->gameObject()->IsDestroyed()) names.push_back(spine->GetChild(i)->gameObject()->Name());
        return names;
    };
    GameModel& run = NewRun();
    Open();
    // The older figure loads slower than the newer one.
    loader->Hold("Hero/201_spine.prefab");
    run.AdUnit = RougeSkillConfig::Get(4001);
    Raise(GameEvent::AdUnitChange);
    run.AdUnit = RougeSkillConfig::Get(4002);
    Raise(GameEvent::AdUnitChange);
    Frames(3);
    // The older figure arrives after the newer one is in place and has to be dropped, not added or
    // swapped in.
    loader->Release("Hero/201_spine.prefab");
    Frames(3);
    EXPECT_EQ(figures(), std::vector<std::string>{"figure202(Clone)"});

    // A figure still loading when the battle is left does not show in the next one.
    loader->Hold("Hero/201_spine.prefab");
    run.AdUnit = RougeSkillConfig::Get(4001);
    Raise(GameEvent::AdUnitChange);
    LeaveBattle();
    NewRun();
    Open();
    // The load begun in the first battle finishes only now, with the second battle's window open,
    // and must not put its figure there.
    loader->Release("Hero/201_spine.prefab");
    Frames(3);
    EXPECT_TRUE(figures().empty());
    EXPECT_FALSE(Shown("SafeArea/bot/btnAddUnit"));
}

// Raises everything a battle can leave behind (offer, mask, overlay, banner, orbs, figure), leaves
// without lowering any of it, and opens the window again over a new run.
TEST_F(GameWindowTest, TheWindowReusedForASecondBattleShowsNothingOfTheFirst) {
    StartAt(1, 6);
    ASSERT_TRUE(RougeSkillConfig().Deserialize(configrows::Rows<RougeSkillDef>({{{"ID", "3023"}}})));
    GameModel& first = NewRun();
    Open();
    first.AdUnit = RougeSkillConfig::Get(3023);
    Raise(GameEvent::AdUnitChange);
    Raise(GameEvent::ShowMask);
    Raise(GameEvent::ShowFrozen, true);
    Raise(GameEvent::ShowGameFeature, true);
    Orb(4);
    Orb(4);
    ASSERT_EQ(Window()->OrbsInFlight(), 2);
    ASSERT_TRUE(Shown("SafeArea/bot/btnAddUnit"));
    // Row 3023 has no AttrList to name a figure, so one is put there by hand to give the reuse
    // something to remove.
    engine::GameObject* figure = engine::GameObject::CreateUI("figure", Child("SafeArea/bot/btnAddUnit/spine")->transform());
    ASSERT_NE(figure, nullptr);
    LeaveBattle();
    EXPECT_EQ(GameModel::Existing(), nullptr);

    GameModel& second = NewRun();
    Open();
    EXPECT_EQ(Window()->ObservedRun(), &second);
    for (const char* hidden : {"SafeArea/mask", "SafeArea/center/HardTips", "SafeArea/center/BossTips", "FX_IceLCDEffect",
                               "SafeArea/bot/btnAddUnit", "SafeArea/bot/btnAddUnit_Fx"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    // One frame passes before the orbs and the children are counted, so that objects destroyed on
    // the way can go.
    Frames(1);
    EXPECT_EQ(Window()->OrbsInFlight(), 0) << "the first battle's orbs are gone";
    EXPECT_EQ(Child("SafeArea/bot/btnAddUnit/spine")->transform()->ChildCount(), 0) << "the first battle's figure is gone";
    // Longer than any orb's flight, so an orb that had survived would have landed in the second
    // run by now.
    Advance(2);
    Frames(2);
    EXPECT_FLOAT_EQ(second.GetTotalExp(), 0.0f) << "no orb of the first battle lands in the second";
    EXPECT_EQ(Text("SafeArea/top/monster/monsterNum"), "0/0");
}

TEST_F(GameWindowTest, AnOrbOfARunThatEndedTouchesNoModelAndMakesNone) {
    StartAt(1, 6);
    NewRun();
    Open();
    Orb(4);
    // The run goes while the window still shows (the stage disposes it before closing the window).
    GameModel::Existing()->Dispose();
    Advance(2);
    Frames(2);
    // Existing only looks, while Instance would make a run; a landing that went through Instance
    // would show up here as a fresh run.
    EXPECT_EQ(GameModel::Existing(), nullptr) << "a late landing makes no fresh run";
    Close();
    EXPECT_EQ(GameModel::Existing(), nullptr) << "closing the window makes no fresh run";
}

TEST_F(GameWindowTest, TheSpeedButtonAndThePauseButtonAskTheRun) {
    StartAt(1, 1);
    GameModel& run = NewRun();
    Open();
    Tap(PathIn(*Window(), "SafeArea/top/btnTimeScale"));
    EXPECT_EQ(run.GetTimeScale(), 2.0f);
    EXPECT_EQ(Text("SafeArea/top/btnTimeScale/timeScaleText"), "2x");
    // The second tap goes back to single speed, so the button switches between the two and does
    // not climb further.
    Tap(PathIn(*Window(), "SafeArea/top/btnTimeScale"));
    EXPECT_EQ(Text("SafeArea/top/btnTimeScale/timeScaleText"), "1x");
    // The count is taken before the tap and compared after it, so a dialog that was already open
    // does not matter.
    const size_t dialogs = OpenDialogCount();
    Tap(PathIn(*Window(), "SafeArea/top/btnQuit"));
    EXPECT_EQ(OpenDialogCount(), dialogs) << "top level 1: no pause";
}

}  // namespace
