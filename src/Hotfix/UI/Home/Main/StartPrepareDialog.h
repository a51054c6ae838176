// The preparation before a battle, opened by the main page's play button from top level 6 on: the
// title of the level about to be played, the win streak (ComboView), the two start boosters
// (BoosterItemView) and, while a race runs, the racing widget. Its play button closes it and enters
// the game stage, where the battle run spends the chosen boosters; its close button returns to the
// main page. Not stacked, no pop-in: it opens beside any other dialog.
//
// What callers rely on:
// - Open() launches a new dialog (one per press of the play button).
// - While it shows, the home top bar is lifted above it (the slot TopBarLayer, which the home
//   window installs; empty: nothing to lift), and every hide puts the bar back.
// - PlayGame enters the game stage once per dialog: a second tap while it closes does nothing.
// - Each showing shows at most one racing widget; the one of an earlier showing is removed first.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class BoosterItemView;
class ComboView;
class RacingWidget;

class StartPrepareDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Main/StartPrepareDialog";
    static constexpr const char* kComboPath = "SafeArea/ComboView";
    static constexpr const char* kBoosterPath = "SafeArea/BoosterItemView";

    StartPrepareDialog();
    ~StartPrepareDialog() override;

    static const ViewBind<StartPrepareDialog> kBindings[4];
    // Every row the layout must carry (the dialog's and its two sub-views'), for the layout walk.
    static std::vector<BindingRow> LayoutRows();

    // Launches a new preparation dialog with empty arguments.
    static void Open();
    // Lifts the home top bar above the dialog (true) or puts it back (false).
    static std::function<void(bool)>& TopBarLayer();

    bool InStack() override { return false; }
    bool ShowAni() override { return false; }
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;

    void PlayGame();

    ComboView* Combo() const { return _comboView; }
    BoosterItemView* Boosters() const { return _boosterItemView; }
    const RacingWidget* Racing() const { return _racing.get(); }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Task<> UpdateView();
    void DropRacing();

    engine::Ref<engine::Button> _btnPlay;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::RectTransform> _racingWidget;
    engine::Ref<engine::TextGraphic> _level;
    ComboView* _comboView = nullptr;
    BoosterItemView* _boosterItemView = nullptr;
    std::unique_ptr<RacingWidget> _racing;
    bool _played = false;
};

}  // namespace Hotfix
