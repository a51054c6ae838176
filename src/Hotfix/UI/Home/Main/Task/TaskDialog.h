// The task dialog: the daily and the weekly tasks (two tabs, each with a red dot while something on
// it can be claimed), the score that claimed tasks earn against a row of progress chests, and the
// countdown to the reset of the shown tasks (the next server day, or the next Monday for the weekly
// tab). Not stacked; launched with empty arguments by the main page.
//
// What callers rely on:
// - Refresh applies the model's day and week roll first, so a past day's tasks never show.
// - The shown tab is the model's (it survives a reopening). A tab switch and every claim redraw the
//   chests, the score and the list through "TaskEvent.TaskTypeChange"; the red dots follow
//   "TaskEvent.RedChange".
// - At most one countdown timer runs; Hide removes it.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Home/Main/DailyCountdown.h"
#include "Hotfix/UI/Home/Main/Task/TaskListView.h"
#include "Hotfix/UI/Home/Main/Task/TaskScoreItem.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

class TaskDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Main/TaskDialog";
    static constexpr const char* kScorePath = "SafeArea/Content/score/TaskScoreItem";
    static constexpr const char* kListPath = "SafeArea/Content/task/TaskListView";

    TaskDialog();
    ~TaskDialog() override;

    static const ViewBind<TaskDialog> kBindings[11];
    static std::vector<BindingRow> LayoutRows();

    static void Open();
    // The x of chest i of n on the daily or the weekly tab.
    static float ChestX(bool daily, int32_t i, int32_t n);
    // "Resets in : " and the time to the shown tab's reset.
    static std::string CountdownText(bool weekly, int64_t serverTimeMs, int32_t serverDay);

    bool InStack() override { return false; }
    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void UpdateView(const BaseEvent& evt);
    void UpdateRed(const BaseEvent& evt);
    void OnDailyClick();
    void OnWeeklyClick();

    const std::vector<std::unique_ptr<TaskScoreItem>>& Chests() const { return _chests; }
    TaskListView* List() const { return _taskListView; }
    uint32_t TimerKey() const { return _countdown.Key(); }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void OnTick();
    void RetireChests();

    engine::Ref<engine::Button> _btnWeeklyDark;
    engine::Ref<engine::Button> _btnDailyDark;
    engine::Ref<engine::Button> _btnWeeklyLight;
    engine::Ref<engine::Button> _btnDailyLight;
    engine::Ref<engine::GameObject> _dailyRed;
    engine::Ref<engine::GameObject> _weeklyRed;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::TextGraphic> _myScoreTxt;
    TaskScoreItem* _taskScoreItem = nullptr;  // the chest template, a hidden sub-view
    engine::Ref<engine::RectTransform> _rewards;
    TaskListView* _taskListView = nullptr;
    engine::Ref<engine::TextGraphic> _refreshTime;
    DailyCountdown _countdown;
    std::vector<std::unique_ptr<TaskScoreItem>> _chests;
    // Chests of an earlier redraw, kept until the next one: a chest's own tap redraws the row.
    std::vector<std::unique_ptr<TaskScoreItem>> _retired;
};

}  // namespace Hotfix
