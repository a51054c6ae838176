// One item of the monster preview: a wave group drawn as one coloured block per monster, the
// members first and the leader last, placed on the preview's timeline and moved left as battle
// time passes.
//
// What callers rely on:
// - Show argument: [0] the group (GameModel::RefreshClass, by value). Its blocks pop in from the
//   last to the first (ShowAnim); HideAnim shrinks them the same way and completes 100 ms after
//   the last one began. Both wait on scaled game time and stop touching the item once it is
//   hidden or disposed.
// - A block takes the colour of its monster's row when that row has a three-float PreviewColor;
//   otherwise it keeps the template block's colour.
// - The item neither adds timers nor observes events; its tweens target its block transforms and
//   stop with them.
// Main thread only.
#pragma once

#include <cstdint>
#include <stack>
#include <vector>

#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Math/Math.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class MonsterPreItem : public UIBaseView {
public:
    static constexpr const char* kLayout = "GameWindow_MonsterPreItem";
    static constexpr float kSpeed = 25;  // units per second of battle time, as the preview
    static constexpr float kBlockTime = 0.15f;
    static constexpr int kBlockGapMs = 50;
    static constexpr int kHideTailMs = 100;

    MonsterPreItem() : UIBaseView(kLayout) {}

    static const ViewBind<MonsterPreItem> kBindings[2];

    bool AutoShow() override { return false; }
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;

    void SetPosX(float x);
    // Moves left by dt x 25; true once the item has passed the left edge (x below 0).
    bool TimerUpdate(float dt);
    engine::Task<> ShowAnim();
    engine::Task<> HideAnim();

    float PosX() const { return _pos.x; }
    const std::vector<engine::Ref<engine::GameObject>>& Blocks() const { return _blocks; }
    // The removal after the left edge has begun (it happens once).
    bool Removing = false;

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void UpdateView();
    void KillBlockTweens();

    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::Image> _block;
    std::stack<int32_t> _idStack;
    std::vector<engine::Ref<engine::GameObject>> _blocks;
    engine::Vector3 _pos;
};

}  // namespace Hotfix
