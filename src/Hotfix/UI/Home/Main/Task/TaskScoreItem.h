// One progress chest of the task dialog: closed while the score is below its threshold, animated
// while it can be claimed, marked once claimed. A copy of the dialog's chest template, shown with
// [TaskModel::TaskReward]; the button sits on its icon.
//
// What callers rely on:
// - A tap reads the chest's state from the model again (the model does not test the score): only a
//   claimable chest is claimed, once; a chest not yet reached shows the tip "未解锁"; a claimed one
//   ignores the tap.
// Main thread only.
#pragma once

#include "Hotfix/Data/Task/Model/TaskModel.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"

namespace engine {
class Animator;
}

namespace Hotfix {

class TaskScoreItem : public UIBaseView {
public:
    static constexpr const char* kLayout = "Main/TaskDialog_TaskScoreItem";
    static constexpr const char* kLockedTip = "未解锁";

    TaskScoreItem() : UIBaseView(kLayout) {}

    static const ViewBind<TaskScoreItem> kBindings[3];

    bool AutoShow() override { return false; }
    // Arguments: TaskModel::TaskReward.
    void Refresh(const engine::Args& arg) override;
    void UpdateView();
    void OnChestClick();

    const TaskModel::TaskReward& Data() const { return _data; }
    bool Animating() const;

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Ref<engine::RectTransform> _icon;
    engine::Ref<engine::GameObject> _noReward;
    engine::Ref<engine::GameObject> _claim;
    TaskModel::TaskReward _data;
    engine::Ref<engine::Animator> _animator;
};

}  // namespace Hotfix
