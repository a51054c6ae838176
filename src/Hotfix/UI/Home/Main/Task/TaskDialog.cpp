/*
 * Draws the tasks window from TaskModel, which holds the tab, the tasks and the score; the dialog
 * itself keeps only views and a timer. A show redraws everything directly, and later the model's
 * events call the same two redraw methods, so a tab button only sets the type in the model. The
 * chests are copied afresh from a hidden template at each view redraw. The outgoing set is parked
 * for one more redraw, because the redraw may have been started from inside a chest's own tap
 * handler.
 */
#include "Hotfix/UI/Home/Main/Task/TaskDialog.h"

#include "BaseLib/Utils/TimeUtil.h"
#include "Hotfix/Data/Task/Event/TaskEvent.h"
#include "Hotfix/Data/Task/Model/TaskModel.h"
#include "Hotfix/Net/Http/HttpManager.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Common/SubViewBinding.h"

namespace Hotfix {

using TaskType = TaskModel::TaskType;

const ViewBind<TaskDialog> TaskDialog::kBindings[11] = {
    {"SafeArea/Content/btnWeeklyDark", &TaskDialog::_btnWeeklyDark},
    {"SafeArea/Content/btnDailyDark", &TaskDialog::_btnDailyDark},
    {"SafeArea/Content/btnWeeklyLight", &TaskDialog::_btnWeeklyLight},
    {"SafeArea/Content/btnDailyLight", &TaskDialog::_btnDailyLight},
    {"SafeArea/Content/dailyRed", &TaskDialog::_dailyRed},
    {"SafeArea/Content/weeklyRed", &TaskDialog::_weeklyRed},
    {"SafeArea/Content/btnClose", &TaskDialog::_btnClose},
    {"SafeArea/Content/score/progress/progressBar", &TaskDialog::_progressBar},
    {"SafeArea/Content/score/myScore/myScoreTxt", &TaskDialog::_myScoreTxt},
    {"SafeArea/Content/score/rewards", &TaskDialog::_rewards},
    {"SafeArea/Content/refreshTime", &TaskDialog::_refreshTime},
};

// Lists the layout paths of the dialog together with those of its sub-views, each set prefixed by
// the path where that sub-view sits. The row template lies inside the list, so its prefix is the
// list path joined with the row path.
std::vector<BindingRow> TaskDialog::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    AppendSubViewRows(rows, kScorePath, RowsOf(TaskScoreItem::kBindings));
    AppendSubViewRows(rows, kListPath, {{"Viewport", BindKind::Rect}});
    AppendSubViewRows(rows, std::string(kListPath) + "/" + TaskListView::kRowPath, RowsOf(TaskListItem::kBindings));
    return rows;
}

TaskDialog::TaskDialog() : AlertDialogView(kLayout) {}
// Both lists own their chests, so the parked ones need disposing as well as the shown ones.
TaskDialog::~TaskDialog() {
    for (auto* list : {&_chests, &_retired})
        for (auto& chest : *list)
            if (chest) chest->Dispose();
}

void TaskDialog::Open() { AlertDialogView::Launch(std::make_shared<TaskDialog>(), {}); }

// The base depends on the tab, the step only on the count. Five daily chests run from 190 + 125 *
// (0 - 2.5) = -122.5 to 190 + 125 * (4 - 2.5) = 377.5; four weekly ones run from 158 + 155 * (0 -
// 2) = -152 to 313.
float TaskDialog::ChestX(bool daily, int32_t i, int32_t n) {
    const float base = daily ? 190.0f : 158.0f;
    const float step = n == 5 ? 125.0f : 155.0f;
    return base + step * (static_cast<float>(i) - static_cast<float>(n) * 0.5f);
}

std::string TaskDialog::CountdownText(bool weekly, int64_t serverTimeMs, int32_t serverDay) {
    // Only the weekly reset needs the server day; the daily one follows from the time alone.
    const int32_t s = weekly ? DailyCountdown::SecondsToNextWeek(serverTimeMs, serverDay) : DailyCountdown::SecondsToNextDay(serverTimeMs);
    return "Resets in : " + BaseLib::TimeUtil::FormatTimeSec(s);
}

void TaskDialog::ParseComponent() {
    Bind(*this, kBindings);
    _taskScoreItem = AttachSubView<TaskScoreItem>(*this, kScorePath);
    _taskListView = AttachSubView<TaskListView>(*this, kListPath);
}

// The dark and the light button of a tab share one handler, so a tap on the tab already shown also
// sets its type again. The chest template is hidden here because only its copies are meant to be
// seen.
void TaskDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { CloseAlert(); });
    ListenButton(_btnDailyDark.Get(), [this] { OnDailyClick(); });
    ListenButton(_btnDailyLight.Get(), [this] { OnDailyClick(); });
    ListenButton(_btnWeeklyDark.Get(), [this] { OnWeeklyClick(); });
    ListenButton(_btnWeeklyLight.Get(), [this] { OnWeeklyClick(); });
    if (_taskScoreItem) _taskScoreItem->Hide(true);
}

std::vector<EventObserver> TaskDialog::EventObservers() {
    TaskModel* tasks = &TaskModel::Instance();
    return {{tasks, TaskEvent::TaskTypeChange, {this, &TaskDialog::UpdateView}},
            {tasks, TaskEvent::RedChange, {this, &TaskDialog::UpdateRed}}};
}

// Both handlers ignore the event they get, so a blank one serves to draw the first view without
// waiting for the model to raise anything.
void TaskDialog::Refresh(const engine::Args&) {
    TaskModel::Instance().Refresh();
    UpdateView(BaseEvent{});
    UpdateRed(BaseEvent{});
}

// A chest made by one redraw is hidden by the next and disposed by the one after. This keeps the
// object alive while its tap handler, whose claim set off the redraw, is still on the call stack.
// Disposing the current chests here directly would destroy the caller.
void TaskDialog::RetireChests() {
    for (auto& chest : _retired)
        if (chest) chest->Dispose();
    _retired = std::move(_chests);
    // A moved-from vector has no guaranteed content, so it is emptied before new chests are added.
    _chests.clear();
    for (auto& chest : _retired)
        if (chest) chest->Hide(true);
}

void TaskDialog::UpdateView(const BaseEvent&) {
    // Runs on a tab switch too; the tick asks the model for the tab each time, so the text follows
    // the switch.
    _countdown.Start([this] { OnTick(); });
    TaskModel& tasks = TaskModel::Instance();
    const bool daily = tasks.GetTaskType() == TaskType::Daily;
    // The shown tab has its light button visible and the other tab its dark one.
    ShowElement(_btnDailyLight, daily);
    ShowElement(_btnWeeklyDark, daily);
    ShowElement(_btnDailyDark, !daily);
    ShowElement(_btnWeeklyLight, !daily);

    // Must come before the children are destroyed, so that the old chests are hidden while their
    // game objects still exist.
    RetireChests();
    // Goes from the last child down, so a removal cannot shift the index of a child still to be
    // visited.
    if (_rewards)
        for (int i = _rewards->ChildCount(); i-- > 0;) engine::Destroy(_rewards->GetChild(i)->gameObject());
    const std::vector<TaskModel::TaskReward> entries = tasks.GetTaskRewards();
    const auto n = static_cast<int32_t>(entries.size());
    for (int32_t i = 0; i < n && _rewards && _taskScoreItem; ++i) {
        std::unique_ptr<TaskScoreItem> chest = CopyOfTemplate<TaskScoreItem>(*_taskScoreItem, _rewards.Get());
        // A failed copy leaves a gap: the position comes from the entry's index and the full
        // count, so the other chests keep their places.
        if (!chest) continue;
        chest->DisplayObject()->SetName("TaskScoreItem_" + std::to_string(i));
        chest->DisplayObject()->transform()->SetLocalPosition({ChestX(daily, i, n), 0, 0});
        chest->Show(engine::MakeArgs(entries[static_cast<size_t>(i)]));
        chest->DisplayObject()->transform()->SetLocalScale(engine::Vector3::One());
        _chests.push_back(std::move(chest));
    }
    const int32_t score = tasks.GetMyScore();
    if (_myScoreTxt) _myScoreTxt->SetText(std::to_string(score));
    // The last entry's threshold stands for a full bar, which relies on the entries being in
    // rising score order. A score of 30 against a last threshold of 120 fills 0.25; with no
    // entries, or a threshold of zero, the bar is empty and the division is skipped.
    const int32_t last = entries.empty() ? 0 : entries.back().entry.Score;
    if (_progressBar) _progressBar->SetFillAmount(last > 0 ? static_cast<float>(score) / static_cast<float>(last) : 0.0f);
}

// Both dots are set whichever tab is shown, so the hidden tab can still call for attention.
void TaskDialog::UpdateRed(const BaseEvent&) {
    TaskModel& tasks = TaskModel::Instance();
    ShowElement(_dailyRed, tasks.CheckDailyTaskRed());
    ShowElement(_weeklyRed, tasks.CheckWeeklyTaskRed());
}

void TaskDialog::OnDailyClick() {
    SoundManager::Instance().PlaySound("ui/ui_plot_page", false, false);
    TaskModel::Instance().SetTaskType(TaskType::Daily);
}

void TaskDialog::OnWeeklyClick() {
    SoundManager::Instance().PlaySound("ui/ui_plot_page", false, false);
    TaskModel::Instance().SetTaskType(TaskType::Weekly);
}

void TaskDialog::OnTick() {
    const HttpManager& http = HttpManager::Instance();
    const bool weekly = TaskModel::Instance().GetTaskType() == TaskType::Weekly;
    if (_refreshTime) _refreshTime->SetText(CountdownText(weekly, http.GetServerTime(), http.GetServerDay()));
}

// The parked chests were already hidden when they were retired, so only the current ones are
// handled. They stay in the list until the next redraw retires them.
void TaskDialog::Hide(bool hideSubView) {
    AlertDialogView::Hide(hideSubView);
    for (auto& chest : _chests)
        if (chest) chest->Hide(true);
    _countdown.Stop();
}

}  // namespace Hotfix
