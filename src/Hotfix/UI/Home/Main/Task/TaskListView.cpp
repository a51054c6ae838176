/*
 * Copies the shown tab's tasks out of TaskModel and has the base list fill its rows from that
 * copy, both on a show and on a task change event.
 */
#include "Hotfix/UI/Home/Main/Task/TaskListView.h"

#include "Hotfix/Data/Task/Event/TaskEvent.h"
#include "Hotfix/Data/Task/Model/TaskModel.h"

namespace Hotfix {

void TaskListView::ParseComponent() { _taskListItem = AttachSubView<TaskListItem>(*this, kRowPath); }

void TaskListView::ParseComponentExt() {
    // The template only serves as the source of rows.
    if (_taskListItem) _taskListItem->Hide(true);
}

std::vector<EventObserver> TaskListView::EventObservers() {
    return {{&TaskModel::Instance(), TaskEvent::TaskTypeChange, {this, &TaskListView::UpdateView}}};
}

void TaskListView::Refresh(const engine::Args&) { UpdateView(BaseEvent{}); }

void TaskListView::UpdateView(const BaseEvent&) {
    // Taken before the template check, so Ceils() is current even when no row can be drawn.
    _list = TaskModel::Instance().GetTaskCeilList();
    if (!_taskListItem) return;
    const auto rows = static_cast<int32_t>(_list.size());
    Reload(rows, _taskListItem,
           [this, rows](ListItemBase& item) {
               // Refusing an index past the end keeps the read of the list in range: with 3 tasks,
               // index 3 is turned down.
               if (item.Index() >= rows) return false;
               item.Show(engine::MakeArgs(_list[static_cast<size_t>(item.Index())]));
               return true;
           },
           true);
}

}  // namespace Hotfix
