#include "Hotfix/UI/Game/MonsterPreView.h"

#include <algorithm>

#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/UI/UIExtensions.h"
#include "Game/Manager/BattleManager.h"

namespace Hotfix {

const ViewBind<MonsterPreView> MonsterPreView::kBindings[2] = {
    {"background/content", &MonsterPreView::_content},
    {"MonsterPreItem", &MonsterPreView::_monsterPreItemElement},
};

MonsterPreView::WaveSource MonsterPreView::WaveSource::FromGame() {
    WaveSource s;
    s.Groups = []() -> const std::deque<GameModel::RefreshClass>* {
        const GameModel* run = GameModel::Existing();
        return run ? &run->GetRefreshList() : nullptr;
    };
    s.MonsterDt = [] {
        const GameModel* run = GameModel::Existing();
        return run ? run->MonsterDt : 1.0f;
    };
    s.Frozen = [] {
        const GameModel* run = GameModel::Existing();
        return run && run->HasFrozenMonster();
    };
    s.RefreshPaused = [] {
        const GameModel* run = GameModel::Existing();
        return run && run->HasPauseMonsterRefresh();
    };
    s.BattleTime = [] { return Game::BattleManager::Instance().GetBattleTime(); };
    return s;
}

void MonsterPreView::ParseComponent() {
    Bind(*this, kBindings);  // a missing template is logged there; the timeline then stays empty
    if (!_monsterPreItemElement) return;
    auto item = std::make_unique<MonsterPreItem>();
    if (item->SetDisplayObject(_monsterPreItemElement.Get())) _monsterPreItem = AddSubView(std::move(item));
}

void MonsterPreView::ParseComponentExt() {
    if (_monsterPreItem) _monsterPreItem->Hide(true);
}

void MonsterPreView::Refresh(const engine::Args& arg) {
    (void)arg;
    UpdateView();
}

void MonsterPreView::Hide(bool hideSubView) {
    UIBaseView::Hide(hideSubView);
    BaseLib::TimerHeap::DelTimer(_timerKey);
    _timerKey = 0;
}

void MonsterPreView::Dispose() {
    if (IsDisposed()) return;
    UIBaseView::Dispose();
    DropItems();
}

void MonsterPreView::DropItems() {
    for (auto& item : _items) item->Dispose();  // a removal still waiting finds its item gone
    _items.clear();
}

void MonsterPreView::UpdateView() {
    DropItems();
    if (_content) BaseLib::UIExtensions::RemoveAllChildren(_content.Get(), false);
    _lastRefresh = nullptr;
    const float firstSlot = kInterval - (_source.MonsterDt ? _source.MonsterDt() : 1.0f);
    _endTime = firstSlot;
    while (_endTime <= kHorizon) {
        CreateItem(true);
        _endTime += kInterval;
    }
    _endTime -= kInterval;
    _time = Now();
    // Slots count from now: a timeline rebuilt later in a battle appends what falls due from then on.
    _createTime = _time + firstSlot;
    AddTimer();
}

void MonsterPreView::AddTimer() {
    BaseLib::TimerHeap::DelTimer(_timerKey);
    _timerKey = BaseLib::TimerHeap::AddTimer(0, kTickMs, [this] { TimerUpdate(); });
}

const GameModel::RefreshClass* MonsterPreView::NextGroup() const {
    const std::deque<GameModel::RefreshClass>* groups = _source.Groups ? _source.Groups() : nullptr;
    if (!groups || groups->empty()) return nullptr;
    if (!_lastRefresh) return &groups->front();
    // By identity: the run drops spawned groups from the front, so the newest item's group is
    // either still in the list or has spawned (then nothing follows it for the preview).
    for (size_t i = 0; i + 1 < groups->size(); ++i)
        if (&(*groups)[i] == _lastRefresh) return &(*groups)[i + 1];
    return nullptr;
}

void MonsterPreView::CreateItem(bool useEndTime) {
    const GameModel::RefreshClass* group = NextGroup();
    if (!group || !_content || !_monsterPreItem || !_monsterPreItem->DisplayObject()) return;
    // Without a live item there is no newest one to follow: the item takes the end slot.
    const float x = useEndTime || _items.empty() ? _endTime * Speed : _items.back()->PosX() + kInterval * Speed;
    engine::GameObject* copy = engine::Instantiate(_monsterPreItem->DisplayObject(), _content.Get());
    if (!copy) return;
    auto item = std::make_shared<MonsterPreItem>();
    if (!item->SetDisplayObject(copy)) {
        engine::Destroy(copy);
        return;
    }
    _items.push_back(item);
    item->Show(engine::MakeArgs(*group));
    item->SetPosX(x);
    _lastRefresh = group;
}

void MonsterPreView::TimerUpdate() {
    const float now = Now();
    const float dt = now - _time;
    _time = now;
    if ((_source.Frozen && _source.Frozen()) || (_source.RefreshPaused && _source.RefreshPaused())) return;
    for (size_t i = 0; i < _items.size(); ++i) {
        const std::shared_ptr<MonsterPreItem>& item = _items[i];
        if (item->TimerUpdate(dt) && !item->Removing) {
            item->Removing = true;
            engine::Fire(RemoveItem(item));
        }
    }
    if (now >= _createTime) {
        CreateItem(false);
        _createTime += kInterval;
    }
}

engine::Task<> MonsterPreView::RemoveItem(std::shared_ptr<MonsterPreItem> item) {
    const std::weak_ptr<void> alive = Alive();
    co_await item->HideAnim();
    if (alive.expired()) co_return;
    // A rebuild meanwhile has dropped the item and destroyed its element with the old timeline.
    auto it = std::find(_items.begin(), _items.end(), item);
    if (it == _items.end()) co_return;
    _items.erase(it);
    engine::GameObject* go = item->DisplayObject();
    item->Dispose();
    if (go) engine::Destroy(go);
}

}  // namespace Hotfix
