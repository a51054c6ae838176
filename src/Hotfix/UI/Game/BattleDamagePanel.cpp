#include "Hotfix/UI/Game/BattleDamagePanel.h"

#include <algorithm>

#include "Game/Manager/BattleManager.h"
#include "Hotfix/Data/Game/Event/DamageEvent.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Utils/TransformUtility.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Tweens/Tweens.h"

namespace Hotfix {

const ViewBind<BattleDamagePanel> BattleDamagePanel::kBindings[2] = {
    {"DamageText", &BattleDamagePanel::_damageTextElement},
    {"Damage", &BattleDamagePanel::_damage},
};

void BattleDamagePanel::ParseComponent() {
    Bind(*this, kBindings);  // a missing template is logged there; the panel then shows no numbers
    if (!_damageTextElement) return;
    auto text = std::make_unique<DamageText>();
    if (text->SetDisplayObject(_damageTextElement.Get())) _damageText = AddSubView(std::move(text));
    _showArgs.resize(2);
}

void BattleDamagePanel::ParseComponentExt() {
    if (_damageText) _damageText->Hide(true);
    Game::BattleManager::Instance().SetHpRoot(_damage.Get());
}

std::vector<EventObserver> BattleDamagePanel::EventObservers() {
    // The run that is there (the battle window opens on a set-up run); never one made for a hide.
    return {EventObserver(GameModel::Existing(), DamageEvent::NotifyDamage,
                          EventListener(this, &BattleDamagePanel::OnNotifyDamage))};
}

void BattleDamagePanel::Refresh(const engine::Args& arg) {
    UIBaseView::Refresh(arg);
    Clear();
}

void BattleDamagePanel::Hide(bool hideSubView) {
    UIBaseView::Hide(hideSubView);
    Clear();
}

void BattleDamagePanel::Dispose() {
    if (IsDisposed()) return;
    UIBaseView::Dispose();  // hides first, which clears the live numbers
    for (auto& number : _numbers) number->Dispose();
    _damageTextQueue.clear();
    _damageTextList.clear();
    _numbers.clear();
}

void BattleDamagePanel::Clear() {
    for (size_t i = _damageTextList.size(); i-- > 0;) {
        if (i >= _damageTextList.size()) continue;
        DamageText* text = _damageTextList[i];
        // Stopped here so that its end does not run later for a number that is already free.
        if (engine::RectTransform* row = text->AttackNum()) engine::Tweens::Kill(row);
        text->Hide(true);
        Game::DamageReport::CollectReport(text->TakeReport());
        Queue(text);
    }
    _damageTextList.clear();
}

void BattleDamagePanel::Queue(DamageText* text) {
    if (std::find(_damageTextQueue.begin(), _damageTextQueue.end(), text) == _damageTextQueue.end())
        _damageTextQueue.push_back(text);
}

DamageText* BattleDamagePanel::TakeNumber() {
    if (!_damageTextQueue.empty()) {
        DamageText* text = _damageTextQueue.front();
        _damageTextQueue.pop_front();
        return text;
    }
    if (!_damageText || !_damageText->DisplayObject() || !_damage) return nullptr;
    engine::GameObject* copy = engine::Instantiate(_damageText->DisplayObject(), _damage.Get());
    if (!copy) return nullptr;
    copy->transform()->SetLocalPosition({0, 0, 0});
    auto text = std::make_unique<DamageText>();
    if (!text->SetDisplayObject(copy)) return nullptr;
    DamageText* raw = text.get();
    // Set once per number, not per hit: the callback captures nothing that changes.
    raw->CollectCallBack = [this, raw] { Collect(raw); };
    _numbers.push_back(std::move(text));
    return raw;
}

void BattleDamagePanel::Collect(DamageText* text) {
    Queue(text);
    auto it = std::find(_damageTextList.begin(), _damageTextList.end(), text);
    if (it != _damageTextList.end()) _damageTextList.erase(it);
    Game::DamageReport::CollectReport(text->TakeReport());
}

// Many times a second in a fight: once the pool is warm, a hit makes no number and no argument array.
void BattleDamagePanel::OnNotifyDamage(const BaseEvent& evt) {
    const DamageEvent* damage = evt.As<DamageEvent>();
    if (!damage || !damage->DamageReport) return;
    Game::DamageReport* report = damage->DamageReport;
    if (!WindowManager::Instance().UICamera()) {
        // Before the window manager is set up there is nowhere to draw: the report goes back.
        Game::DamageReport::CollectReport(report);
        return;
    }
    DamageText* text = TakeNumber();
    if (!text) {
        Game::DamageReport::CollectReport(report);
        return;
    }
    const engine::Vector3 screen = TransformUtility::WorldToScreenPoint(damage->Position);
    engine::Vector2 local;
    TransformUtility::ScreenPointToLocalPointInRectangle(RootRect(), {screen.x, screen.y}, local);
    _damageTextList.push_back(text);
    _showArgs[0] = report;
    _showArgs[1] = local;
    text->Show(_showArgs);
}

}  // namespace Hotfix
