// The main page of the home window (tab Main): the current level's map picture, title and
// difficulty over its background colour, the scrolling chapter map (ChapterListView) on which the
// player can preview other levels, the play button and the event entries (settings, tasks, sign-in,
// entry rewards, subscription, racing, season pass, advertisement rewards) with their red dots.
// After a battle it plays the flight of the season-pass keys and the racing box collected, and it
// opens the one-time unlock pop-ups.
//
// What callers rely on:
// - Everything shown is read from the models on each refresh; red dots then follow their events
//   while the page is shown.
// - Play: while another level is previewed it scrolls back to the current level; below top level 6
//   it enters the game stage at once; from 6 on it opens the preparation dialog. A stage change
//   under way (a second tap, the first battle's guide) makes the button do nothing, so one showing
//   enters the game stage at most once.
// - Map pictures: the level drawn last wins, whatever order the sprite loads finish in.
// - The dialogs the entries open are built by their own screens; they are reached through the
//   slots of Dialogs(), which the client installs. An empty slot is logged and opens nothing.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Hotfix/LocalData/Data/UnlockType.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"
#include "engine/Tweens/TweenSequence.h"

namespace Hotfix {

struct ChapterDef;
class ChapterListView;

class MainView : public UIBaseView {
public:
    static constexpr const char* kLayout = "Main/MainView";
    static constexpr int32_t kPrepareTopLevel = 6;
    static constexpr int32_t kRacingTopLevel = 8;
    static constexpr int32_t kAdsPopTopLevel = 10;  // the rewards pop up by themselves above it
    static constexpr int32_t kMaxFlyingKeys = 5;
    static constexpr float kBackScrollTime = 0.3f;
    static constexpr const char* kRaceSound = "ui/race_get";

    // The dialogs the page opens, installed by whoever builds them (all launched with empty
    // arguments but the unlock pop-up, which gets its type).
    struct DialogSlots {
        std::function<void()> Setting, Task, SignIn, EntryRewards, Subscribe, RacingOpen, RacingStart, RoyalPass,
            AdsReward, StartPrepare;
        std::function<void(UnlockType)> Unlock;
    };
    static DialogSlots& Dialogs();
    static void ResetDialogsForTests() { Dialogs() = DialogSlots{}; }

    MainView() : UIBaseView(kLayout) {}

    static const ViewBind<MainView> kBindings[35];
    static constexpr const char* kChapterListPath = "SafeArea/ChapterListView";
    // Every row the layout must carry (the list and its row template), for the layout walk.
    static std::vector<BindingRow> LayoutRows();

    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;

    void OnPlayClick();
    void OnRacingClick();
    void UpdateTempMap(int32_t chapterId);
    void ShowUnlock(UnlockType type);
    void UpdateView();
    void UpdateMap();
    void UpdateRedDot();
    void UpdateSignInRed();
    void UpdateTaskRed();
    void UpdateEntryRed();
    void UpdateSubscribeRed();
    void UpdateRacingRed();
    void UpdateRoyalPassRed();
    void UpdateAdsRewardIcon();

    ChapterListView* ChapterList() const { return _chapterListView; }
    engine::Button* PlayButton() const { return _btnPlay.Get(); }
    bool BackShown() const;

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void CheckUnlock();
    void ShowActivityFlyAnim();
    void FlyKeys(engine::TweenSequence& sequence);
    void FlyRacingBox(engine::TweenSequence& sequence);
    void StopFlights();
    engine::Task<> DrawMap(const ChapterDef* def);
    void OnRedEvent(const BaseEvent& evt);
    void OnAdsRewardEvent(const BaseEvent&) { UpdateAdsRewardIcon(); }

    engine::Ref<engine::GameObject> _color1, _color2, _color3, _color4, _color5, _color6;
    engine::Ref<engine::Button> _btnPlay;
    engine::Ref<engine::TextGraphic> _playTag;
    engine::Ref<engine::GameObject> _back;
    engine::Ref<engine::Button> _btnSetting;
    engine::Ref<engine::Image> _window;
    engine::Ref<engine::Image> _chapterImg;
    engine::Ref<engine::TextGraphic> _chapterTitle;
    engine::Ref<engine::Button> _btnEntryRewards;
    engine::Ref<engine::GameObject> _spEntryRed;
    engine::Ref<engine::Button> _btnSubscribe;
    engine::Ref<engine::GameObject> _spSubscribeRed;
    engine::Ref<engine::Button> _btnRacing;
    engine::Ref<engine::GameObject> _racingUnlock;
    engine::Ref<engine::GameObject> _spRacingRed;
    engine::Ref<engine::RectTransform> _racingNum;
    engine::Ref<engine::GameObject> _racingBox;
    engine::Ref<engine::GameObject> _racingLock;
    engine::Ref<engine::Button> _btnRoyalPass;
    engine::Ref<engine::GameObject> _royalPassUnlock;
    engine::Ref<engine::GameObject> _spRoyalPassRed;
    engine::Ref<engine::GameObject> _royalKey;
    engine::Ref<engine::TextGraphic> _royalNum;
    engine::Ref<engine::GameObject> _royalPassLock;
    engine::Ref<engine::Button> _btnSignIn;
    engine::Ref<engine::GameObject> _spSignRed;
    engine::Ref<engine::Button> _btnTask;
    engine::Ref<engine::GameObject> _spTaskRed;
    engine::Ref<engine::Button> _btnAds;
    engine::Ref<engine::GameObject> _spAdsRed;
    ChapterListView* _chapterListView = nullptr;

    uint32_t m_mapDraw = 0;       // the latest map drawn; an older sprite load places nothing
    bool m_playEntered = false;   // this showing has asked for the game stage
    engine::TweenSequence m_flights;
    std::vector<engine::Ref<engine::GameObject>> m_flyingCopies;
};

}  // namespace Hotfix
