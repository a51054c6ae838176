// The battle window (window 4, Bottom layer, stacked): the head-up display of one battle run -
// chapter, difficulty, kill counter, speed, the experience bar fed by orbs that fly from dying
// monsters, the hard and boss banners, the frozen-screen overlay, the full-screen mask - its
// buttons (pause, speed, add unit, the first-battle guide's confirm, the debug victory) and its
// panels. The game stage opens it once the run is set up and closes it when the battle is left; the
// window object is made once and reused for every battle.
//
// What callers rely on:
// - It holds no battle state: every value shown is read from the run (GameModel), the map and the
//   user model on show and when one of the run's events arrives. It observes the run that is set
//   up when it shows, from show to hide; it never makes a run (a show without one draws zeros and
//   observes nothing) and never reaches a run that has been disposed.
// - Every show starts clean: orbs of an earlier battle are removed, the banners, the overlay, the
//   mask, the guide panel, the add-unit button, its effect and its figure are hidden or emptied.
// - Orbs credit their experience to the run they were launched for only when they land; a hide
//   kills every orb flight and bar tween, and a landing of a run that has gone touches nothing.
// - While shown, the window answers the run's start wheel and experience orbs itself (the run's
//   screen slots, InstallRunAnswers); without a shown battle window the run gets its headless
//   answers (start at once, experience credited at once).
// - Panels: the damage panel, the hero touch layer, the monster preview, the key counter, the
//   booster panel and the combo roulette are its sub-views, in that order; the ones that exist are
//   created in ParseComponent.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIWindows/UIWindowBase.h"
#include "engine/Math/Math.h"

namespace Hotfix {

class GameModel;
class UIBaseView;

class GameWindow : public UIWindowBase {
public:
    static constexpr const char* kLayout = "Game/GameWindow";
    static constexpr uint32_t kWindowId = 4;
    // Units of the orbs' parent per second of flight, and the longest flight.
    static constexpr float kOrbSpeed = 700.0f;
    static constexpr float kOrbMaxTime = 1.2f;
    // The landing sound starts this long before the orb lands.
    static constexpr float kOrbSoundLead = 0.1f;
    static constexpr const char* kExpSound = "ui/exp_gain";
    static constexpr const char* kBossSound = "ui/boss_tip";
    static constexpr const char* kHeroIdle = "idle_3";

    GameWindow() : UIWindowBase(kLayout) {}
    ~GameWindow() override;

    static const ViewBind<GameWindow> kBindings[26];
    // The children the sub-views are created on, and the children those bind inside this layout.
    static const char* const kSubViewPaths[6];
    static const char* const kPanelChildren[9];
    // Every row the layout must carry, for the layout walk.
    static std::vector<BindingRow> LayoutRows();

    // Installs the run's screen slots this window answers (start wheel, experience orbs).
    static void InstallRunAnswers();
    // The battle window that is shown and observes `run`, or nullptr.
    static GameWindow* ObserverOf(const GameModel* run);

    uint32_t WindowId() const override { return kWindowId; }
    WindowLayer Layer() const override { return WindowLayer::Bottom; }
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void Dispose() override;
    std::vector<EventObserver> EventObservers() override;
    void DoRegisterEvents() override;

    // ---- what the window shows, for its callers and tests
    // The percent text of an experience fraction: p x 100 in single precision, half to even.
    static int32_t ExpPercent(float fraction);
    // The overlay's local scale for a screen of `width` x `height` pixels.
    static engine::Vector3 FrozenScale(int32_t width, int32_t height);
    // The flight time of an orb whose straight path is `length` units long.
    static float OrbFlightTime(float length);
    // Orbs in flight (children of the orbs' parent).
    int32_t OrbsInFlight() const;
    const GameModel* ObservedRun() const { return m_run; }
    UIBaseView* KeyCounter() const { return _keyCollectView; }

    // ---- handlers (the run's events; public for the panels that share them)
    void UpdateView();
    void UpdateTimeScale();
    void UpdateExp();
    void UpdateMonsterNum();
    void ShowFirst(bool isShow);
    void ShowGameFeature(bool isShow);
    void ShowFrozen(bool isShow);
    void ShowComboRandomView(bool show);
    void OnShowExp(engine::Vector3 worldPos, float exp);
    void OnAdUnitChange();

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void OnTimeScaleEvent(const BaseEvent&) { UpdateTimeScale(); }
    void OnExpEvent(const BaseEvent&) { UpdateExp(); }
    void OnKillEvent(const BaseEvent&) { UpdateMonsterNum(); }
    void OnAdUnitEvent(const BaseEvent&) { OnAdUnitChange(); }
    void OnMaskEvent(const BaseEvent&);
    void OnShowExpEvent(const BaseEvent& e);
    void OnFirstGuideEvent(const BaseEvent& e);
    void OnGameFeatureEvent(const BaseEvent& e);
    void OnFrozenEvent(const BaseEvent& e);
    void OnComboRandomEvent(const BaseEvent& e);

    void OnQuitClick();
    void OnTimeScaleClick();
    void OnVictoryClick();
    void OnAddUnitClick();
    void OnGuideClick();

    // The run observed, when it is still the live one; never makes one.
    GameModel* LiveRun() const;
    void ResetAddUnit();
    void LandOrb(engine::GameObject* orb, float exp, const GameModel* run);
    void StopFlights();
    engine::Task<> ShowOfferFigure(int32_t heroId, uint32_t call);

    engine::Ref<engine::GameObject> _hardTips;
    engine::Ref<engine::GameObject> _monsterTips;
    engine::Ref<engine::GameObject> _bossTips;
    engine::Ref<engine::GameObject> _top;
    engine::Ref<engine::Button> _btnQuit;
    engine::Ref<engine::Button> _btnTimeScale;
    engine::Ref<engine::TextGraphic> _timeScaleText;
    engine::Ref<engine::TextGraphic> _monsterNum;
    engine::Ref<engine::TextGraphic> _chapterName;
    engine::Ref<engine::TextGraphic> _qualityDesc;
    engine::Ref<engine::Button> _btnVictory;
    engine::Ref<engine::GameObject> _bot;
    engine::Ref<engine::RectTransform> _progress;
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::TextGraphic> _progressText;
    engine::Ref<engine::GameObject> _exp;
    engine::Ref<engine::RectTransform> _expParent;
    engine::Ref<engine::GameObject> _btnAddUnit_Fx;
    engine::Ref<engine::Button> _btnAddUnit;
    engine::Ref<engine::GameObject> _btnAddUnitAds;
    engine::Ref<engine::RectTransform> _spine;
    engine::Ref<engine::GameObject> _guide;
    engine::Ref<engine::Button> _btnGuide;
    engine::Ref<engine::GameObject> _mask;
    engine::Ref<engine::GameObject> _fX_IceLCDEffect;
    engine::Ref<engine::GameObject> _keyCollectNode;  // the key counter's child

    UIBaseView* _heroTouchView = nullptr;
    UIBaseView* _boosterView = nullptr;
    UIBaseView* _comboRandomView = nullptr;
    UIBaseView* _keyCollectView = nullptr;  // the key counter; null when its child is missing

    GameModel* m_run = nullptr;       // the run observed since the last show; compared, never reached once gone
    uint32_t m_figureCall = 0;        // the latest add-unit figure asked for
    uint32_t m_figureCleared = 0;     // the figures asked for up to this one belong to an earlier battle
    int m_orbTarget = 0;              // the identity the orb flights are killed by
};

}  // namespace Hotfix
