/*
 * Turns each request for a tip into a TipItem that plays by itself. AddTips goes through the
 * WindowManager, whose OpenWindow leads to Refresh; Refresh hands the texts to ShowTip, which
 * takes an item from _caches or copies the template. An item that has ended comes back through
 * OnRecycleItem. m_tips owns the copies while _caches merely points at them, and the waiting queue
 * is static, so it does not depend on any one window object.
 */
#include "HotfixFramework/UIWidgets/TipWindow.h"

#include "BaseLib/Location/LocationManager.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Core/GameObject.h"

namespace Hotfix {

std::deque<std::string>& TipWindow::Waiting() {
    static std::deque<std::string> waiting;
    return waiting;
}

void TipWindow::AddTips(const std::string& text) {
    WindowManager& manager = WindowManager::Instance();
    auto* window = manager.GetWindow<TipWindow>(kWindowId);
    if (window && !window->DisplayObject()) {
        // The layout is not there yet: the tip waits its turn, and the window's first show takes
        // every waiting tip in order.
        Waiting().push_back(text);
        // The arguments are empty because the text is already in the queue; passing it here too
        // would show it twice.
        engine::Fire(manager.OpenWindow(kWindowId, {}));
        return;
    }
    engine::Fire(manager.OpenWindow(kWindowId, engine::MakeArgs(text)));
}

void TipWindow::AddTips(int32_t languageId) { AddTips(BaseLib::LocationManager::Instance().GetLanguage(languageId)); }

void TipWindow::ParseComponent() {
    _items = FindRect("SafeArea/items");
    _tipItem = AddSubView(std::make_unique<TipItem>());
    if (_tipItem) _tipItem->SetDisplayObject(Find("SafeArea/items/TipItem"));
}

void TipWindow::ParseComponentExt() {
    if (!_tipItem) return;
    _tipItem->Hide(true);
    _tipItem->OnRecycleItem = [this](TipItem& item) { Recycle(item); };
}

void TipWindow::Refresh(const engine::Args& arg) {
    std::deque<std::string>& waiting = Waiting();
    while (!waiting.empty()) {
        std::string text = std::move(waiting.front());
        waiting.pop_front();
        ShowTip(text);
    }
    if (!arg.empty()) ShowTip(engine::ArgAt<std::string>(arg, 0));
}

void TipWindow::Dispose() {
    for (auto& tip : m_tips) tip->Dispose();
    // The cached pointers refer to items owned by m_tips, so clearing them keeps TakeTip from
    // handing out a disposed item.
    _caches.clear();
    UIWindowBase::Dispose();
}

void TipWindow::ShowTip(const std::string& text) {
    if (engine::GameObject* go = DisplayObject()) go->transform()->SetAsLastSibling();  // above the other tip-layer objects
    if (TipItem* tip = TakeTip()) tip->Show(engine::MakeArgs(text));
}

TipItem* TipWindow::TakeTip() {
    if (!_caches.empty()) {
        TipItem* tip = _caches.front();
        _caches.pop_front();
        return tip;
    }
    engine::GameObject* templateObject = _tipItem ? _tipItem->DisplayObject() : nullptr;
    // Without a template or a parent there is nothing to copy, and ShowTip then shows nothing for
    // this text.
    if (!templateObject || !_items) return nullptr;
    engine::GameObject* copy = engine::Instantiate(templateObject, _items.Get());
    m_tips.push_back(std::make_unique<TipItem>());
    TipItem* tip = m_tips.back().get();
    tip->SetDisplayObject(copy);
    tip->SetParent(_items.Get());
    tip->OnRecycleItem = [this](TipItem& item) { Recycle(item); };
    return tip;
}

}  // namespace Hotfix
