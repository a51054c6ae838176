/*
 * Turns a wave group into a row of preview blocks and animates them. Refresh puts the group's
 * monster ids on a stack, UpdateView empties the stack into coloured copies of the template block,
 * and ShowAnim scales these up one after another. HideAnim plays the shrink for whoever removes
 * the item. Both animations wait between blocks while UpdateView may replace _blocks, so they
 * check the list again after each wait.
 */
#include "Hotfix/UI/Game/MonsterPreItem.h"

#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/MonsterConfig.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/Tweens.h"

namespace Hotfix {

const ViewBind<MonsterPreItem> MonsterPreItem::kBindings[2] = {
    {"content", &MonsterPreItem::_content},
    {"block", &MonsterPreItem::_block},
};

void MonsterPreItem::ParseComponent() { Bind(*this, kBindings); }

void MonsterPreItem::ParseComponentExt() {
    if (_block) _block->gameObject()->SetActive(false);
}

void MonsterPreItem::Refresh(const engine::Args& arg) {
    const GameModel::RefreshClass* group = engine::ArgPtr<GameModel::RefreshClass>(arg, 0);
    if (!group) {
        BaseLib::Logger::LogError("MonsterPreItem.Refresh() => expected a wave group; the item stays empty");
        return;
    }
    // The leader goes in first and so comes out last: Id 7 with Num 2 pops as basic, basic, 7,
    // which makes 7 the last block and the first that ShowAnim scales up. An Id of 0 adds no
    // leader.
    _idStack = {};
    if (group->Id != 0) _idStack.push(group->Id);
    for (int32_t i = 0; i < group->Num; ++i) _idStack.push(GameModel::kBasicMonster);
    UpdateView();
    engine::Fire(ShowAnim());
}

void MonsterPreItem::UpdateView() {
    // Must come before _blocks is cleared, since the list is what leads to the tweens' targets.
    KillBlockTweens();
    if (_content) BaseLib::UIExtensions::RemoveAllChildren(_content.Get(), false);
    _blocks.clear();
    if (!_content || !_block) return;
    while (!_idStack.empty()) {
        const int32_t id = _idStack.top();
        _idStack.pop();
        engine::GameObject* block = engine::Instantiate(_block->gameObject(), _content.Get());
        if (!block) continue;
        block->SetActive(true);
        const MonsterDef* row = MonsterConfig::Get(id);
        if (row && row->PreviewColor && row->PreviewColor->size() == 3) {
            const std::vector<float>& c = *row->PreviewColor;
            if (auto* image = block->GetComponent<engine::Image>()) image->SetColor({c[0], c[1], c[2], 1});
        }
        _blocks.emplace_back(block);
    }
}

void MonsterPreItem::Hide(bool hideSubView) {
    UIBaseView::Hide(hideSubView);
    KillBlockTweens();
}

void MonsterPreItem::KillBlockTweens() {
    for (const auto& block : _blocks)
        if (block) engine::Tweens::Kill(block->transform());
}

void MonsterPreItem::SetPosX(float x) {
    _pos = {x, 0, 0};
    if (engine::GameObject* go = DisplayObject()) go->transform()->SetLocalPosition(_pos);
}

// While time runs forward this stays true on every call after x drops below 0, so the caller needs
// its own flag to start the removal once.
bool MonsterPreItem::TimerUpdate(float dt) {
    SetPosX(_pos.x - dt * kSpeed);
    return _pos.x < 0;
}

engine::Task<> MonsterPreItem::ShowAnim() {
    const std::weak_ptr<void> alive = Alive();
    for (const auto& block : _blocks)
        if (block) block->transform()->SetLocalScale({0, 0, 0});
    for (size_t i = _blocks.size(); i-- > 0;) {
        if (alive.expired()) co_return;
        // A refresh during the wait can leave a shorter list, and the old index may then lie past
        // its end.
        if (i >= _blocks.size()) continue;
        if (engine::GameObject* block = _blocks[i].Get())
            engine::TransformTweens::Scale(block->transform(), {1, 1, 1}, kBlockTime).SetEase(engine::Ease::InOutSine);
        co_await engine::DelayMs(kBlockGapMs);
    }
}

engine::Task<> MonsterPreItem::HideAnim() {
    const std::weak_ptr<void> alive = Alive();
    for (size_t i = _blocks.size(); i-- > 0;) {
        if (alive.expired()) co_return;
        if (i >= _blocks.size()) continue;
        if (engine::GameObject* block = _blocks[i].Get()) {
            engine::Tweens::Kill(block->transform());  // a pop still running gives way
            engine::TransformTweens::Scale(block->transform(), {0, 0, 0}, kBlockTime).SetEase(engine::Ease::InOutSine);
        }
        co_await engine::DelayMs(kBlockGapMs);
    }
    if (alive.expired()) co_return;
    // The 50 ms gap after the last block and this 100 ms tail make 150 ms, the length of one
    // shrink, so the last block has had time to vanish when the caller goes on.
    co_await engine::DelayMs(kHideTailMs);
}

}  // namespace Hotfix
