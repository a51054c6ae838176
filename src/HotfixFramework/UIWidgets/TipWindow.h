// The window that hosts the floating tips (window 1 on the Tip layer; it does not stack, so a
// window opened after it neither hides it nor remembers it). Any screen or model shows a tip with
// TipWindow::AddTips(text); the window loads its layout on the first tip and stays open for the run.
//
// Every tip asked for is shown, in order: tips asked for while the layout still loads wait in a
// queue and are shown, oldest first, as soon as the window is there. Finished tips are reused
// oldest first, so there are as many tip objects as tips were ever on screen at once.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "HotfixFramework/UIWidgets/TipItem.h"
#include "HotfixFramework/UIWindows/UIWindowBase.h"

namespace Hotfix {

class TipWindow : public UIWindowBase {
public:
    static constexpr uint32_t kWindowId = 1;
    static constexpr const char* kLayout = "System/TipWindow";

    TipWindow() : UIWindowBase(kLayout) {}

    uint32_t WindowId() const override { return kWindowId; }
    WindowLayer Layer() const override { return WindowLayer::Tip; }
    bool Stack() const override { return false; }
    void Refresh(const engine::Args& arg) override;
    void Dispose() override;

    // Shows one more tip; returns at once.
    static void AddTips(const std::string& text);
    // The localised text of the id (or the id followed by "缺失").
    static void AddTips(int32_t languageId);

    size_t TipObjectCount() const { return m_tips.size(); }
    size_t CachedCount() const { return _caches.size(); }
    static size_t WaitingCount() { return Waiting().size(); }
    static void ResetForTests() { Waiting().clear(); }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    static std::deque<std::string>& Waiting();
    void ShowTip(const std::string& text);
    TipItem* TakeTip();
    void Recycle(TipItem& item) { _caches.push_back(&item); }

    engine::Ref<engine::RectTransform> _items;
    TipItem* _tipItem = nullptr;  // the template, a child view; never shown
    std::deque<TipItem*> _caches;
    std::vector<std::unique_ptr<TipItem>> m_tips;  // every tip made from the template
};

}  // namespace Hotfix
