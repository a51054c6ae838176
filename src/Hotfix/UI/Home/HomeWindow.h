// The home window (window 3, Bottom layer, stacked): the screen of the home stage. It holds the top
// bar of counters (HomeTopView) and five pages, one shown at a time, chosen by five tab buttons
// along the bottom: the shop (ShopView), the hero collection (HeroView), the main page with the
// chapter map and the play button (MainView), the cards (CardView) and the role hero (RoleView).
// All tabs but the main one stay locked until the player's top level reaches theirs; a locked tab
// shows its tip instead of switching. Four tabs carry red dots, each one model query.
//
// What the pages must offer the window (the whole interface between them): a UIBaseView made with
// no arguments whose layout resource is its kLayout. The window loads that layout once (on its
// first showing), attaches it (SetDisplayObject), parents it under "SafeArea/views" and shows the
// page with empty arguments when its tab is chosen, hides it (with its sub-views) otherwise. The
// pages are not in the window's sub-view list; the window owns and disposes them.
//
// What callers rely on:
// - HomeWindow::Instance is the window last shown (reached for the top bar's counters and drawing
//   layer); it is cleared when that window is disposed.
// - Tab locks are computed on each showing (every change of the top level is followed by a new
//   entry into the home stage). The tab shown before is shown again on the next showing, the main
//   page on the first one.
// - The first showing loads the five pages one after another and then shows the tab; when the
//   window hid before the loads ended, the pages are attached but none is shown (nothing of them
//   observes events).
// - The first tab change after each entry into the home stage is silent; later ones play
//   "ui/ui_main_tag" (SoundManager::MainTagSound).
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIWindows/UIWindowBase.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class HomeTopView;

class HomeWindow : public UIWindowBase {
public:
    static constexpr const char* kLayout = "HomeWindow";
    static constexpr uint32_t kWindowId = 3;
    static constexpr const char* kTopViewPath = "SafeArea/top/HomeTopView";
    static constexpr const char* kButtonsPath = "SafeArea/bot/menu/buttons/";
    static constexpr const char* kTabSound = "ui/ui_main_tag";

    enum class ViewType : int32_t { None = 0, Shop = 1, Menu2 = 2, Main = 3, Menu4 = 4, Menu5 = 5 };

    // One tab: its button with the looks "select", "unlock" and "lock" and the optional divider
    // "division", and its page.
    class Menu {
    public:
        Menu(ViewType type, UIBaseView* view, engine::Button* button);
        ViewType Type() const { return m_type; }
        UIBaseView* View() const { return m_view; }
        engine::GameObject* Division() const { return _division.Get(); }
        void InitView();
        void RefreshLock(bool isUnlock);
        void Show();
        void Hide();

    private:
        ViewType m_type;
        UIBaseView* m_view;
        engine::Ref<engine::Button> _button;
        engine::Ref<engine::GameObject> _select;
        engine::Ref<engine::GameObject> _unlock;
        engine::Ref<engine::GameObject> _lock;
        engine::Ref<engine::GameObject> _division;
    };

    // The window last shown; nullptr before the first showing and after its dispose.
    static inline HomeWindow* Instance = nullptr;

    HomeWindow() : UIWindowBase(kLayout) {}
    ~HomeWindow() override;

    static const ViewBind<HomeWindow> kBindings[16];
    // Every row the layout must carry (the top bar and its children too), for the layout walk.
    static std::vector<BindingRow> LayoutRows();

    uint32_t WindowId() const override { return kWindowId; }
    WindowLayer Layer() const override { return WindowLayer::Bottom; }
    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void Dispose() override;

    HomeTopView* GetHomeTopView() const { return _homeTopView; }
    void ChangeMenu(ViewType type, bool force);
    ViewType CurrentType() const { return _curType; }
    // The page of a tab (made on the first showing), or nullptr.
    UIBaseView* Page(ViewType type) const;
    // Every page has its layout (the first showing's loads have ended).
    bool PagesLoaded() const { return m_pagesLoaded; }

    // The tab rule: whether a tab is open at a top level, and the tip a tap on it shows while not.
    static bool IsUnlocked(ViewType type, int32_t topLevel);
    static std::string LockTip(ViewType type);
    // The button path of a tab ("btnShop" ...), for the players and tests.
    static std::string ButtonPath(ViewType type);

    void UpdateRed();
    void UpdateShopRed();
    void UpdateWeaponRed();
    void UpdateCardRed();
    void UpdateRoleRed();
    void UpdateMenu();
    void UpdateDivisions(int32_t activatedIndex);

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Task<> InitView();
    void OnTab(ViewType type);
    void CheckGuide();
    void OnRedEvent(const BaseEvent& evt);
    void OnItemChange(const BaseEvent& evt);
    void DisposePages();

    engine::Ref<engine::RectTransform> _views;
    engine::Ref<engine::RectTransform> _top;
    HomeTopView* _homeTopView = nullptr;
    engine::Ref<engine::RectTransform> _bot;
    engine::Ref<engine::Button> _btnShop;
    engine::Ref<engine::GameObject> _shopRed1, _shopRed2;
    engine::Ref<engine::Button> _btnWeapon;
    engine::Ref<engine::GameObject> _weaponRed1, _weaponRed2;
    engine::Ref<engine::Button> _btnMain;
    engine::Ref<engine::Button> _btnEquip;
    engine::Ref<engine::GameObject> _cardRed1, _cardRed2;
    engine::Ref<engine::Button> _btnRole;
    engine::Ref<engine::GameObject> _roleRed1, _roleRed2;

    std::vector<Menu> _menus;                             // empty until the first showing
    std::vector<std::unique_ptr<UIBaseView>> m_pages;     // the five pages, in tab order
    ViewType _curType = ViewType::None;
    bool m_pagesLoaded = false;
};

}  // namespace Hotfix
