// The scrolling list of the shown tab's tasks (TaskModel::GetTaskCeilList: unclaimed first, then
// complete first, then by id), one TaskListItem per task. It reloads on every show and on
// "TaskEvent.TaskTypeChange" (a tab switch, a claim), keeping its scroll position.
// Main thread only.
#pragma once

#include <vector>

#include "Hotfix/LocalData/Data/TaskCeil.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Home/Main/Task/TaskListItem.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIWidgets/ListView.h"

namespace Hotfix {

class TaskListView : public ListView {
public:
    static constexpr const char* kLayout = "Main/TaskDialog_TaskListView";
    static constexpr const char* kRowPath = "Viewport/TaskListItem";

    TaskListView() : ListView(kLayout) {}

    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void UpdateView(const BaseEvent& evt);
    const std::vector<TaskCeil>& Ceils() const { return _list; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    TaskListItem* _taskListItem = nullptr;  // the row template, a hidden sub-view
    std::vector<TaskCeil> _list;
};

}  // namespace Hotfix
