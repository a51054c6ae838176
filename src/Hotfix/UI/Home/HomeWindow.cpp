/*
 * Runs the home window's five tabs: their pages, locks, dividers and red dots. A tap goes through
 * OnTab, which answers a locked tab with a tip and otherwise calls ChangeMenu to show one page and
 * hide the rest. The first show builds the pages in InitView and loads their objects one after
 * another; later shows reuse them and reopen the tab kept in _curType. The pages are owned by
 * m_pages, and the entries of _menus only point at them, so the two lists are filled and cleared
 * together. Red dots are recomputed from the models on each show and whenever a model reports a
 * change.
 */
#include "Hotfix/UI/Home/HomeWindow.h"

#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/ChapterConfig.h"
#include "Hotfix/Config/Global.h"
#include "Hotfix/Data/Card/Event/CardEvent.h"
#include "Hotfix/Data/Card/Model/CardModel.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Hero/Event/HeroEvent.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Item/Event/ItemEvent.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Data/Role/Event/RoleEvent.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "Hotfix/Data/Shop/Event/ShopEvent.h"
#include "Hotfix/Data/Shop/Model/ShopModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Common/ReadyModel.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Home/CardView/CardView.h"
#include "Hotfix/UI/Home/Hero/HeroView.h"
#include "Hotfix/UI/Home/HomeTopView.h"
#include "Hotfix/UI/Home/Main/MainView.h"
#include "Hotfix/UI/Home/Role/RoleView.h"
#include "Hotfix/UI/Home/Shop/ShopView.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"
#include "engine/Core/GameObject.h"

namespace Hotfix {

const ViewBind<HomeWindow> HomeWindow::kBindings[16] = {
    {"SafeArea/views", &HomeWindow::_views},
    {"SafeArea/top", &HomeWindow::_top},
    {"SafeArea/bot", &HomeWindow::_bot},
    {"SafeArea/bot/menu/buttons/btnShop", &HomeWindow::_btnShop},
    {"SafeArea/bot/menu/buttons/btnShop/unlock/shopRed1", &HomeWindow::_shopRed1},
    {"SafeArea/bot/menu/buttons/btnShop/select/shopRed2", &HomeWindow::_shopRed2},
    {"SafeArea/bot/menu/buttons/btnWeapon", &HomeWindow::_btnWeapon},
    {"SafeArea/bot/menu/buttons/btnWeapon/unlock/weaponRed1", &HomeWindow::_weaponRed1},
    {"SafeArea/bot/menu/buttons/btnWeapon/select/weaponRed2", &HomeWindow::_weaponRed2},
    {"SafeArea/bot/menu/buttons/btnMain", &HomeWindow::_btnMain},
    {"SafeArea/bot/menu/buttons/btnEquip", &HomeWindow::_btnEquip},
    {"SafeArea/bot/menu/buttons/btnEquip/unlock/cardRed1", &HomeWindow::_cardRed1},
    {"SafeArea/bot/menu/buttons/btnEquip/select/cardRed2", &HomeWindow::_cardRed2},
    {"SafeArea/bot/menu/buttons/btnRole", &HomeWindow::_btnRole},
    {"SafeArea/bot/menu/buttons/btnRole/unlock/roleRed1", &HomeWindow::_roleRed1},
    {"SafeArea/bot/menu/buttons/btnRole/select/roleRed2", &HomeWindow::_roleRed2},
};

namespace {

// The order matters: InitView joins this array with the pages and the buttons by index, and
// UpdateDivisions treats the index as the tab's place in the row. A change here has to be made in
// all three lists.
constexpr HomeWindow::ViewType kTabs[5] = {HomeWindow::ViewType::Shop, HomeWindow::ViewType::Menu2,
                                           HomeWindow::ViewType::Main, HomeWindow::ViewType::Menu4,
                                           HomeWindow::ViewType::Menu5};

engine::GameObject* ChildOf(const engine::Ref<engine::Button>& button, const char* name) {
    if (!button) return nullptr;
    engine::Transform* t = button->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

// Falls back to 0, at which Shop, Menu2 and Menu4 stay locked and Main is open.
int32_t TopLevel() { return MapModel::TopLevelOr(0); }

// Without the global row the result is 0, and IsUnlocked then opens Menu5 at any level from 0 up.
int32_t RoleUnlockChapter() {
    const GlobalDef* def = Global::Def();
    return def ? def->RoleUnlockChapter : 0;
}

}  // namespace

// ---- one tab

HomeWindow::Menu::Menu(ViewType type, UIBaseView* view, engine::Button* button) : m_type(type), m_view(view), _button(button) {
    InitView();
    _division = ChildOf(_button, "division");
}

void HomeWindow::Menu::InitView() {
    _select = ChildOf(_button, "select");
    _unlock = ChildOf(_button, "unlock");
    _lock = ChildOf(_button, "lock");
    UIExtensions::DisableAnim(_button.Get());  // tab buttons do not shrink while held
}

// Exactly one of the two parts is on: the lock picture or the unlocked look.
void HomeWindow::Menu::RefreshLock(bool isUnlock) {
    ShowElement(_lock, !isUnlock);
    ShowElement(_unlock, isUnlock);
}

// Calls Show on the page even if it is already showing, which is how a forced ChangeMenu refreshes
// the current tab.
void HomeWindow::Menu::Show() {
    ShowElement(_select, true);
    if (m_view) m_view->Show({});
}

// Mirrors Show(), and is also called for tabs that were not open, since ChangeMenu hides all but
// the chosen one.
void HomeWindow::Menu::Hide() {
    ShowElement(_select, false);
    if (m_view) m_view->Hide(true);
}

// ---- the tab rule

bool HomeWindow::IsUnlocked(ViewType type, int32_t top) {
    // The numbers are compared with the top level, which is one past the last level the tip asks
    // for: Shop asks to clear 1-3 and opens at 4, not at 3. Menu5 compares with >= because its
    // setting already names the level at which it opens. A change here has to be matched in
    // LockTip.
    switch (type) {
        case ViewType::Shop: return top > 3;
        case ViewType::Menu2: return top > 1;
        case ViewType::Main: return true;  // open from the start
        case ViewType::Menu4: return top > 6;
        case ViewType::Menu5: return top >= RoleUnlockChapter();
        default: return false;
    }
}

std::string HomeWindow::LockTip(ViewType type) {
    switch (type) {
        case ViewType::Shop: return "Clear 1-3 to Unlock Shop";
        case ViewType::Menu2: return "Clear 1-1 to Unlock Tower";
        case ViewType::Menu4: return "Clear 1-6 to Unlock Pets";
        case ViewType::Menu5: {
            // The tab opens on reaching the unlock chapter, so the one to clear is the one before:
            // with a setting of 10, the tip shows the title of row 9.
            const int32_t level = RoleUnlockChapter() - 1;
            const ChapterDef* row = ChapterConfig::Get(level);
            // A missing row is logged and the tip shows the bare number, so the player still gets
            // an answer to the tap.
            if (!row) BaseLib::Logger::LogError("HomeWindow => level " + std::to_string(level) + " has no row; the role tab's tip names its number");
            return "Clear " + (row ? row->Title : std::to_string(level)) + " to Unlock Hero";
        }
        default: return "";
    }
}

// Names the same buttons that kBindings binds and ParseComponentExt listens to, so a renamed
// button has to be changed here as well. A type without a tab gives "".
std::string HomeWindow::ButtonPath(ViewType type) {
    switch (type) {
        case ViewType::Shop: return std::string(kButtonsPath) + "btnShop";
        case ViewType::Menu2: return std::string(kButtonsPath) + "btnWeapon";
        case ViewType::Main: return std::string(kButtonsPath) + "btnMain";
        case ViewType::Menu4: return std::string(kButtonsPath) + "btnEquip";
        case ViewType::Menu5: return std::string(kButtonsPath) + "btnRole";
        default: return "";
    }
}

// ---- binding

std::vector<BindingRow> HomeWindow::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    // The top bar binds its own children, so its root is listed here first and its rows follow
    // with the bar's path in front.
    rows.push_back({kTopViewPath, BindKind::Rect});
    for (const BindingRow& r : RowsOf(HomeTopView::kBindings)) rows.push_back({std::string(kTopViewPath) + "/" + r.path, r.kind});
    return rows;
}

// Cleared only if it still points here, so that destroying an older window does not drop a newer
// one.
HomeWindow::~HomeWindow() {
    if (Instance == this) Instance = nullptr;
}

void HomeWindow::ParseComponent() {
    Bind(*this, kBindings);
    _homeTopView = AttachSubView<HomeTopView>(*this, kTopViewPath);
}

// Each button is tied to the same tab type that InitView gives it through kTabs; the two pairings
// have to agree.
void HomeWindow::ParseComponentExt() {
    ListenButton(_btnShop.Get(), [this] { OnTab(ViewType::Shop); });
    ListenButton(_btnWeapon.Get(), [this] { OnTab(ViewType::Menu2); });
    ListenButton(_btnMain.Get(), [this] { OnTab(ViewType::Main); });
    ListenButton(_btnEquip.Get(), [this] { OnTab(ViewType::Menu4); });
    ListenButton(_btnRole.Get(), [this] { OnTab(ViewType::Menu5); });
}

// The lock is worked out from the current top level at the tap, not from the icons drawn at the
// last show. ChangeMenu does not test the lock itself, so a caller that goes to it directly
// bypasses this rule.
void HomeWindow::OnTab(ViewType type) {
    if (!IsUnlocked(type, TopLevel())) {
        TipWindow::AddTips(LockTip(type));
        return;
    }
    ChangeMenu(type, false);
}

std::vector<EventObserver> HomeWindow::EventObservers() {
    return {
        {&ShopModel::Instance(), ShopEvent::RedChange, {this, &HomeWindow::OnRedEvent}},
        {&HeroModel::Instance(), HeroEvent::RedChange, {this, &HomeWindow::OnRedEvent}},
        {&CardModel::Instance(), CardEvent::RedChange, {this, &HomeWindow::OnRedEvent}},
        {&RoleModel::Instance(), RoleEvent::RedChange, {this, &HomeWindow::OnRedEvent}},
        {&ItemModel::Instance(), ItemEvent::ItemChange, {this, &HomeWindow::OnItemChange}},
    };
}

// ---- show and hide

void HomeWindow::Refresh(const engine::Args&) {
    Instance = this;
    // UpdateMenu below works on _menus, which InitView fills before its first co_await; filled any
    // later, the lock icons would not be set on the first show.
    engine::Fire(InitView());
    UpdateRed();
    UpdateMenu();
    CheckGuide();
}

engine::Task<> HomeWindow::InitView() {
    // Two lifetimes are followed here: this token ends with the showing and decides whether a page
    // may still be shown, while the dispose token below ends with the window and decides whether
    // loading may go on.
    const std::weak_ptr<void> showing = Alive();
    if (_menus.empty()) {
        const std::weak_ptr<void> life = DisposeToken();
        m_pages.clear();
        m_pages.push_back(std::make_unique<ShopView>());
        m_pages.push_back(std::make_unique<HeroView>());
        m_pages.push_back(std::make_unique<MainView>());
        m_pages.push_back(std::make_unique<CardView>());
        m_pages.push_back(std::make_unique<RoleView>());
        // In the order of kTabs and of the pages pushed above, because the next line joins all
        // three by index.
        const engine::Ref<engine::Button> buttons[5] = {_btnShop, _btnWeapon, _btnMain, _btnEquip, _btnRole};
        for (size_t i = 0; i < 5; ++i) _menus.emplace_back(kTabs[i], m_pages[i].get(), buttons[i].Get());
        for (size_t i = 0; i < m_pages.size(); ++i) {
            // The pages belong to the window, not to one showing: a hide does not stop the loads.
            engine::GameObject* obj = co_await BaseLib::ResourceManager::ConstructUIAsync(m_pages[i]->UIName());
            // Tested before any member is touched, since the window may be gone. The object just
            // made has no page to belong to yet, so it is handed back here; otherwise nothing
            // would release it.
            if (life.expired()) {
                BaseLib::ResourceManager::CollectObj(obj, false);
                co_return;
            }
            // One page that fails does not stop the others: its tab stays in the row and the loop
            // goes on with the next.
            if (!obj) {
                BaseLib::Logger::LogError("HomeWindow => the page \"" + m_pages[i]->UIName() + "\" cannot be made; its tab shows nothing");
                continue;
            }
            // Switched off before it is parented, so a loaded page stays out of sight until its
            // tab is chosen.
            obj->SetActive(false);
            if (_views) obj->transform()->SetParent(_views.Get(), false);
            m_pages[i]->SetDisplayObject(obj);
        }
        // Says that the loop has run to its end, not that every page was made; a failed page is
        // skipped above.
        m_pagesLoaded = true;
        // Hidden before the loads ended: no page is shown (the next showing shows one).
        if (showing.expired()) co_return;
    }
    // The first showing opens Main and later ones return to the last tab. It has to be forced: on
    // a reopen the type equals _curType, and ChangeMenu would otherwise return before showing the
    // page.
    ChangeMenu(_curType == ViewType::None ? ViewType::Main : _curType, true);
}

// Only the current tab can have a page showing, so only that one is hidden. _curType is kept so
// that the next show returns to it.
void HomeWindow::Hide(bool hideSubView) {
    UIWindowBase::Hide(hideSubView);
    for (Menu& menu : _menus)
        if (menu.Type() == _curType) menu.Hide();
}

void HomeWindow::Dispose() {
    // The pages go first, while the window they hang under still exists.
    DisposePages();
    if (Instance == this) Instance = nullptr;
    UIWindowBase::Dispose();
}

void HomeWindow::DisposePages() {
    // The menus hold plain pointers to the pages, so they are dropped before the pages are
    // destroyed. An empty _menus also tells InitView to build everything again.
    _menus.clear();
    for (auto& page : m_pages) {
        // Fetched before Dispose, after which the page may no longer hold it; the object is then
        // handed back to the resource manager that made it.
        engine::GameObject* obj = page->DisplayObject();
        page->Dispose();
        if (obj) BaseLib::ResourceManager::CollectObj(obj, false);
    }
    m_pages.clear();
}

// Null until the first show has filled the menus, and again after DisposePages.
UIBaseView* HomeWindow::Page(ViewType type) const {
    for (const Menu& menu : _menus)
        if (menu.Type() == type) return menu.View();
    return nullptr;
}

void HomeWindow::ChangeMenu(ViewType type, bool force) {
    // Stands before the early return on purpose: the top bar does not show itself with the window,
    // so even a call for the tab already open has to bring it up.
    if (_homeTopView && !_homeTopView->IsShow()) _homeTopView->Show({});
    if (type == _curType && !force) return;
    SoundManager& sound = SoundManager::Instance();
    // MainTagSound works as a one-time mute: set to false beforehand, it silences this switch, and
    // the next line turns the sound on again for the following one.
    if (sound.MainTagSound) sound.PlaySound(kTabSound, false, false);
    sound.MainTagSound = true;
    _curType = type;
    int32_t shown = 0;
    for (size_t i = 0; i < _menus.size(); ++i) {
        if (_menus[i].Type() == type) {
            _menus[i].Show();
            shown = static_cast<int32_t>(i);
        } else {
            _menus[i].Hide();
        }
    }
    UpdateDivisions(shown);
}

// Hides the divider of the active tab and that of the tab before it, so none touches the
// highlighted button. With tab 2 active, dividers 1 and 2 are off and 0, 3 and 4 are on; with tab
// 0 active, only divider 0 is off.
void HomeWindow::UpdateDivisions(int32_t activatedIndex) {
    const int32_t n = static_cast<int32_t>(_menus.size());
    for (int32_t i = 0; i < n; ++i) {
        engine::GameObject* division = _menus[static_cast<size_t>(i)].Division();
        if (division) division->SetActive(i != activatedIndex && i != activatedIndex - 1);
    }
}

// Locks are redrawn only from Refresh, so a level gained while the window stays open shows on the
// icons at the next show.
void HomeWindow::UpdateMenu() {
    const int32_t top = TopLevel();
    for (Menu& menu : _menus) menu.RefreshLock(IsUnlocked(menu.Type(), top));
}

void HomeWindow::CheckGuide() {
    GuideModel* guide = ReadyModel<GuideModel>();
    // If the guide model is not ready, both checks are skipped for this showing; the next Refresh
    // tries again.
    if (!guide) return;
    guide->CheckGuide(GuideId::EnterBattleScene);
    guide->CheckGuide(GuideId::EnterHero);
}

// ---- red dots

void HomeWindow::UpdateRed() {
    // Needed on each show because the events only report changes; what the models already hold
    // when the window opens has to be read here.
    UpdateShopRed();
    UpdateWeaponRed();
    UpdateCardRed();
    UpdateRoleRed();
}

void HomeWindow::UpdateShopRed() {
    ShopModel* shop = ReadyModel<ShopModel>();
    // A model that is not ready counts as having nothing to report, so the dot is off. The other
    // three dots follow the same rule.
    const bool red = shop && shop->GetShopRed();
    // The dot exists twice, under the button's unlocked part and under its selected part. Both are
    // set alike, so it stays right when the tab is switched without a new event.
    ShowElement(_shopRed1, red);
    ShowElement(_shopRed2, red);
}

void HomeWindow::UpdateWeaponRed() {
    const HeroModel* heroes = ReadyModel<HeroModel>();
    const bool red = heroes && heroes->GetWeaponRed();
    ShowElement(_weaponRed1, red);
    ShowElement(_weaponRed2, red);
}

void HomeWindow::UpdateCardRed() {
    CardModel* cards = ReadyModel<CardModel>();
    const bool red = cards && cards->GetCardRed();
    ShowElement(_cardRed1, red);
    ShowElement(_cardRed2, red);
}

void HomeWindow::UpdateRoleRed() {
    RoleModel* role = ReadyModel<RoleModel>();
    const bool red = role && role->GetRoleRed();
    ShowElement(_roleRed1, red);
    ShowElement(_roleRed2, red);
}

// One handler serves the four models and redraws only the dot of the model that spoke, told apart
// by the event's type string.
void HomeWindow::OnRedEvent(const BaseEvent& evt) {
    const std::string& type = evt.Type();
    if (type == ShopEvent::RedChange) UpdateShopRed();
    else if (type == HeroEvent::RedChange) UpdateWeaponRed();
    else if (type == CardEvent::RedChange) UpdateCardRed();
    else if (type == RoleEvent::RedChange) UpdateRoleRed();
}

void HomeWindow::OnItemChange(const BaseEvent& evt) {
    const ItemData* item = evt.Payload<ItemData>();
    if (!item) return;
    // Maps an item to the tab whose dot can depend on it: 3 to the cards, 4 and 5 to the shop, 31
    // to 34 to the role tab, both ends included. Any other id, such as gold (1), changes no dot
    // here. An item that starts to affect a dot has to be added to this chain.
    if (item->CId == 3) UpdateCardRed();
    else if (item->CId == 4 || item->CId == 5) UpdateShopRed();
    else if (item->CId >= 31 && item->CId <= 34) UpdateRoleRed();
}

}  // namespace Hotfix
