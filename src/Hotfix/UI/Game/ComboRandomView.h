// The combo roulette of the battle window: the start wheel shown before a battle after a win streak
// (UserData::comboTimes 1 to 3). A capsule machine for the streak opens, then a strip of turn-table
// entries (every row three times, shuffled) rolls and stops on an entry drawn by weight among the
// rows whose Combo the streak reaches - entry 1013 at top level 9 - with the result always the third
// cell from the right end, centred at x 540 of the viewport. Another roll costs a rewarded
// advertisement; taking the result applies it to the run (GameModel::InitTurn) and starts the battle
// (GameModel::GameStart). Bound to the battle window's child "SafeArea/ComboRandomView"; shown on
// demand, when the run asks for the start wheel.
//
// What callers rely on:
// - The battle starts once, when the result is taken; the buttons are hidden while the strip rolls.
// - A streak that allows no row (or an empty table) is logged and rolls onto the first cell after
//   the shuffle, as a result no cell holds does; with no cell at all only the take button shows, and
//   taking starts the battle without a turn.
// - A hide stops the strip's building (a roll asked for meanwhile builds alone), its tweens, its
//   capsule delay and the name timer; nothing of a roll of an earlier showing lands in this one.
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

struct TurnTableDef;

class ComboRandomView : public UIBaseView {
public:
    static constexpr const char* kLayout = "GameWindow_ComboRandomView";
    static constexpr float kCell = 250.0f;
    static constexpr float kMarkerX = 540.0f;
    static constexpr int32_t kForcedTopLevel = 9;
    static constexpr int32_t kForcedEntry = 1013;
    static constexpr float kCapsuleDelay = 1.2f;
    static constexpr int32_t kTextIntervalMs = 20;
    static constexpr const char* kSpinSound = "ui/spin";

    ComboRandomView() : UIBaseView(kLayout) {}
    // Shown on demand, when the run asks for the start wheel.
    bool AutoShow() override { return false; }

    static const ViewBind<ComboRandomView> kBindings[11];

    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;

    // ---- the roll, for callers and tests
    // The entry the roll lands on: a weighted draw among the rows whose Combo is at most `streak`,
    // 1013 at top level 9; nullopt when no row can be drawn.
    static std::optional<int32_t> DrawResult(int32_t streak, int32_t topLevel);
    // The strip's index under the marker for the strip's local x.
    static int32_t CurrentIdx(float x, int32_t count);
    // The strip's x at which the result cell stands under the marker.
    static float EndX(int32_t count) { return 625.0f - static_cast<float>(count) * kCell + kMarkerX; }
    const std::vector<const TurnTableDef*>& Strip() const { return _tableDefList; }
    // The entry under the marker when the roll stops (Count - 3), or nullptr.
    const TurnTableDef* Result() const;
    bool Rolling() const { return m_rolling; }
    void OnCloseClick();
    void OnRedrawClick();

protected:
    void ParseComponent() override { Bind(*this, kBindings); }
    void ParseComponentExt() override;

private:
    engine::Task<> UpdateView(bool playAnim, uint32_t build);
    engine::Task<> StartAnim(bool playAnim, uint32_t build);
    void StartRollingSequence();
    void AddTimer();
    void RemoveTimer();
    void ShowButtons(bool show);
    void StopRoll();

    engine::Ref<engine::GameObject> _desc;
    engine::Ref<engine::TextGraphic> _descText;
    engine::Ref<engine::TextGraphic> _nameText;
    engine::Ref<engine::Button> _btnRedraw;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::GameObject> _scrollVIew;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::GameObject> _scrollIcon;
    engine::Ref<engine::GameObject> _niudan_3;
    engine::Ref<engine::GameObject> _niudan_2;
    engine::Ref<engine::GameObject> _niudan_1;
    std::vector<const TurnTableDef*> _tableDefList;
    engine::Ref<engine::Transform> _targetTransform;
    uint32_t _timerKey = 0;

    uint32_t m_build = 0;  // the latest strip asked for; an older build stops
    bool m_rolling = false;
    bool m_taken = false;
    int m_tweenTarget = 0;  // the identity the roll's tweens are killed by
};

}  // namespace Hotfix
