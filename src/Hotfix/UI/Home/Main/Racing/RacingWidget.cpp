/*
 * Builds the racing strip from the current standings and keeps its countdown running.
 * RacingWidget::UpdateView copies the hidden cell template once per runner and hands each copy its
 * runner and position through Show, which the cell draws in a coroutine of its own. Cells do not
 * place figures themselves: they call back into the widget, whose templates they share. The
 * countdown timer and the cells both hold the widget's address, so Hide drops both, and the
 * destructor removes the timer again.
 */
#include "Hotfix/UI/Home/Main/Racing/RacingWidget.h"

#include <algorithm>
#include <string>

#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/TimeUtil.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Common/SpriteInto.h"
#include "Hotfix/UI/Common/ViewConstruct.h"
#include "Hotfix/UI/Home/Main/Racing/RacingOpenDialog.h"
#include "Hotfix/UI/Home/Main/Racing/RacingStandings.h"

namespace Hotfix {

const ViewBind<RacingWidgetItem> RacingWidgetItem::kBindings[8] = {
    {"my", &RacingWidgetItem::_my},
    {"my/highLight", &RacingWidgetItem::_highLight},
    {"player", &RacingWidgetItem::_player},
    {"content/rank", &RacingWidgetItem::_rank},
    {"content/spine", &RacingWidgetItem::_spine},
    {"content/progress/progressBar", &RacingWidgetItem::_progressBar},
    {"content/progress/progressText", &RacingWidgetItem::_progressText},
    {"content/name", &RacingWidgetItem::_name},
};

void RacingWidgetItem::ParseComponent() { Bind(*this, kBindings); }

// The pointer leads into a vector that lives only during RacingWidget::UpdateView, while the
// drawing below may still be waiting for a sprite, so the runner is copied into the cell. A null
// runner only clears m_hasPlayer, and UpdateView then leaves the cell as it is.
void RacingWidgetItem::Refresh(const engine::Args& arg) {
    const RacingPlayer* const* player = engine::ArgPtr<const RacingPlayer*>(arg, 0);
    m_hasPlayer = player && *player;
    if (m_hasPlayer) _racingPlayer = **player;
    _idx = engine::ArgAt<int32_t>(arg, 1);
    engine::Fire(UpdateView());
}

engine::Task<> RacingWidgetItem::UpdateView() {
    if (!m_hasPlayer) co_return;
    // Taken before the first wait: it tells the sprite load at the end whether this cell still
    // exists.
    const std::weak_ptr<void> alive = Alive();
    // The player's own runner is recognised by its spine number, not by its name; exactly one of
    // the two backgrounds is then shown.
    const bool me = _racingPlayer.spine == UserModel::kPlayerSpine;
    ShowElement(_my, me);
    ShowElement(_player, !me);
    if (_name) _name->SetText(_racingPlayer.name);
    if (_spine) {
        BaseLib::UIExtensions::RemoveAllChildren(_spine.Get(), false);
        _spine->SetLocalScale({0.75f, 0.75f, 0.75f});
        if (Figure) Figure(_racingPlayer.spine, _spine.Get(), false);
    }
    UserModel* user = RacingUser();
    const int32_t L = user ? user->GetRacingPlayerLevel(_racingPlayer) : 0;
    if (_progressText) _progressText->SetText(std::to_string(L) + "/5");
    // Level 3 reads "3/5" and fills 0.6 of the bar; without a user model the level is 0 and the
    // bar is empty.
    if (_progressBar) _progressBar->SetFillAmount(static_cast<float>(L) / 5.0f);
    // Turns the position back into a rank: position 0 loads "UI_pt2_ranking5" and position 4 loads
    // "UI_pt2_ranking1". This is the only wait, so everything above is already drawn when it
    // starts.
    if (_rank) co_await SpriteInto(_rank, "Racing", "UI_pt2_ranking" + std::to_string(5 - _idx), true, alive);
}

const ViewBind<RacingWidget> RacingWidget::kBindings[4] = {
    {"bg/time/timeText", &RacingWidget::_timeText},
    {"content", &RacingWidget::_content},
    {"RacingWidgetItem", &RacingWidget::_racingWidgetItem},
    {"spine", &RacingWidget::_spineHolder},
};

// Lists every path the layout must hold, 17 rows in all: the 4 of the widget, the 8 of the cell
// under their prefix (such as "RacingWidgetItem/content/rank"), and the figure elements spine1 to
// spine5, which no binding names.
std::vector<BindingRow> RacingWidget::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    for (const BindingRow& row : RowsOf(RacingWidgetItem::kBindings)) rows.push_back({"RacingWidgetItem/" + row.path, row.kind});
    for (int i = 1; i <= 5; ++i) rows.push_back({"spine/spine" + std::to_string(i), BindKind::Element});
    return rows;
}

// The timer's callback captures this widget, so it must not outlive it, even if Hide was never
// called.
RacingWidget::~RacingWidget() { RemoveTimer(); }

engine::Task<std::unique_ptr<RacingWidget>> RacingWidget::Create(engine::RectTransform* parent) {
    std::unique_ptr<RacingWidget> widget = co_await ConstructView<RacingWidget>(kLayout, parent);
    if (!widget) co_return nullptr;
    if (engine::Transform* t = widget->DisplayObject()->transform()) {
        t->SetLocalScale({1.0f, 1.0f, 1.0f});
        t->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    widget->Show({});
    co_return widget;
}

void RacingWidget::ParseComponent() { Bind(*this, kBindings); }

// Both elements are only sources for copies and must not be seen; UpdateView therefore switches
// each cell copy on by hand.
void RacingWidget::ParseComponentExt() {
    ShowElement(_racingWidgetItem, false);
    ShowElement(_spineHolder, false);
}

void RacingWidget::Refresh(const engine::Args&) { UpdateView(); }

void RacingWidget::Hide(bool hideSubView) {
    UIBaseView::Hide(hideSubView);
    RemoveTimer();
    ClearCells();
}

// Hides and disposes each cell before its object is destroyed by the clear.
void RacingWidget::ClearCells() {
    for (auto& cell : m_cells) {
        cell->Hide(true);
        cell->Dispose();
    }
    m_cells.clear();
}

void RacingWidget::Figure(int32_t k, engine::Transform* parent, bool running) {
    PlaceRacingFigure(m_templates, _spineHolder.Get(), k, parent, running);
}

void RacingWidget::UpdateView() {
    // Started before the early return below, so the countdown runs even when no cell can be built.
    AddTimer();
    ClearCells();
    if (_content) BaseLib::UIExtensions::RemoveAllChildren(_content.Get(), false);
    UserModel* user = RacingUser();
    if (!_content || !_racingWidgetItem || !user) return;
    std::vector<RacingRunner> runners = RacingStandings(*user);
    // Position p shows rank 5 - p: the last-ranked runner on the left, the leader on the right.
    std::stable_sort(runners.begin(), runners.end(), [](const RacingRunner& a, const RacingRunner& b) { return a.rank > b.rank; });
    for (size_t p = 0; p < runners.size() && p < 5; ++p) {
        engine::GameObject* copy = engine::Instantiate(_racingWidgetItem.Get(), _content.Get());
        if (!copy) continue;
        copy->SetActive(true);
        copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        // Cells stand 200 units apart, counted by position: position 0 is at x = 0 and position 3
        // at x = 600.
        copy->transform()->SetLocalPosition({kCellStep * static_cast<float>(p), 0.0f, 0.0f});
        auto cell = std::make_unique<RacingWidgetItem>();
        if (!cell->SetDisplayObject(copy)) continue;
        // Must be set before Show, since drawing the cell calls it. Capturing the widget works
        // because the widget owns its cells.
        cell->Figure = [this](int32_t k, engine::Transform* parent, bool running) { Figure(k, parent, running); };
        const RacingPlayer* player = &runners[p].player;
        cell->Show(engine::MakeArgs(player, static_cast<int32_t>(p)));
        m_cells.push_back(std::move(cell));
    }
}

void RacingWidget::AddTimer() {
    // Removing the old timer first keeps it to one timer however often the strip is redrawn.
    RemoveTimer();
    // Fires first without delay and then every 1000 ms. It uses Existing and checks IsInitialized,
    // so a tick without a ready user model leaves the old text.
    _timerKey = BaseLib::TimerHeap::AddTimer(0, 1000, [this] {
        UserModel* user = UserModel::Existing();
        if (_timeText && user && user->IsInitialized())
            _timeText->SetText(BaseLib::TimeUtil::FormatTimeSec(user->GetRacingRemTime()));
    });
}

void RacingWidget::RemoveTimer() {
    BaseLib::TimerHeap::DelTimer(_timerKey);
    // Zero means that no timer is held, so a second removal cannot name a key that has already
    // been given up.
    _timerKey = 0;
}

}  // namespace Hotfix
