// The monster preview of the battle window's top bar: a timeline of the coming wave groups, one
// item per group placed 25 units per second of battle time ahead of the moment it spawns, so that
// an item reaches the left edge (x 0 of "background/content") when its monsters enter the field.
// Bound to the battle window's child "SafeArea/top/MonsterPreView" (children "background/content"
// and the hidden template item "MonsterPreItem").
//
// What callers rely on:
// - Every show rebuilds the timeline from the run's wave list (the groups due within 24 s) and
//   starts one 20 ms tick timer; Hide deletes it. Items move with battle time and stand still while
//   the monsters are frozen or the refresh is paused; at most one item is appended per tick.
// - An item past the left edge shrinks and is then destroyed; a rebuild meanwhile destroys it at
//   once and the late removal leaves the new timeline alone.
// - When no item is live, a new item is placed at the end slot of the timeline rather than
//   behind a newest item that is not there.
// - What the run tells the preview comes through WaveSource; the default reads the battle-run
//   model and the battle clock. Tests give their own.
// Main thread only (timer ticks and routine continuations).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Game/MonsterPreItem.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class MonsterPreView : public UIBaseView {
public:
    static constexpr const char* kLayout = "GameWindow_MonsterPreView";
    static constexpr float Speed = 25;
    static constexpr float kHorizon = 24;  // seconds ahead that the initial fill shows
    static constexpr float kInterval = GameModel::MonsterInterval;
    static constexpr int32_t kTickMs = 20;

    // The run as the preview reads it; empty members read as "no run".
    struct WaveSource {
        std::function<const std::deque<GameModel::RefreshClass>*()> Groups;
        std::function<float()> MonsterDt;
        std::function<bool()> Frozen;
        std::function<bool()> RefreshPaused;
        std::function<float()> BattleTime;
        // The battle-run model (GameModel::Existing) and the battle manager's clock.
        static WaveSource FromGame();
    };

    MonsterPreView() : MonsterPreView(WaveSource::FromGame()) {}
    explicit MonsterPreView(WaveSource source) : UIBaseView(kLayout), _source(std::move(source)) {}

    static const ViewBind<MonsterPreView> kBindings[2];

    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void Dispose() override;

    void UpdateView();
    void AddTimer();
    void TimerUpdate();

    // ---- for the screen's tests and pictures
    size_t ItemCount() const { return _items.size(); }
    const MonsterPreItem& ItemAt(size_t i) const { return *_items[i]; }
    uint32_t TimerKey() const { return _timerKey; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void CreateItem(bool useEndTime);
    const GameModel::RefreshClass* NextGroup() const;
    engine::Task<> RemoveItem(std::shared_ptr<MonsterPreItem> item);
    void DropItems();
    float Now() const { return _source.BattleTime ? _source.BattleTime() : 0.0f; }

    WaveSource _source;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::GameObject> _monsterPreItemElement;
    MonsterPreItem* _monsterPreItem = nullptr;  // the template, owned as a sub-view
    std::vector<std::shared_ptr<MonsterPreItem>> _items;
    float _time = 0;
    float _endTime = 0;
    float _createTime = 0;
    const GameModel::RefreshClass* _lastRefresh = nullptr;
    uint32_t _timerKey = 0;
};

}  // namespace Hotfix
