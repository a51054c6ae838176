// One row of the task list: the task's description, its progress bar and count, its reward and,
// once complete, the lit look of a claimable row or the claimed mark. A row object of the task
// list view, shown with [TaskCeil]; the whole row is the claim button.
//
// What callers rely on:
// - A tap on a claimed row does nothing; any other tap asks the model to claim (the model pays
//   only a complete, unclaimed task of the shown list, once) and plays the bonus sound.
// - A description that is not a valid format text is shown as written, with each "{0}" replaced.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Hotfix/LocalData/Data/TaskCeil.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIWidgets/ListItemBase.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class TaskListItem : public ListItemBase {
public:
    static constexpr const char* kLayout = "Main/TaskDialog_TaskListItem";

    TaskListItem() : ListItemBase(kLayout) {}

    static const ViewBind<TaskListItem> kBindings[10];

    // The task's description with {0} = the required count.
    static std::string Describe(const std::string& desc, int32_t num);

    // Arguments: TaskCeil.
    void Refresh(const engine::Args& arg) override;
    std::shared_ptr<ListItemBase> Clone(engine::GameObject* instance) override { return CloneAs<TaskListItem>(instance); }
    engine::Task<> UpdateView();
    void OnClaimClick();

    const TaskCeil& Ceil() const { return _taskCeil; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Ref<engine::GameObject> _bg;
    engine::Ref<engine::Button> _btnClaim;
    engine::Ref<engine::TextGraphic> _desc;
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::TextGraphic> _progressTxt;
    engine::Ref<engine::GameObject> _scoreClaim;
    engine::Ref<engine::GameObject> _rewardClaim;
    engine::Ref<engine::Image> _rewardIcon;
    engine::Ref<engine::TextGraphic> _rewardNum;
    engine::Ref<engine::GameObject> _isOk;
    TaskCeil _taskCeil;
    engine::Ref<engine::Image> _claimImg;
};

}  // namespace Hotfix
