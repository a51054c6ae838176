/*
 * Adds one play that, on each look at the open shop page, works out afresh what is left to do and
 * answers at most one move. Reach turns the chosen element into a tap or a single scroll step;
 * after a scroll the next look picks the target again and measures it anew, so several steps may
 * come before the tap. Only the day of the last purchase is remembered between looks; the rest is
 * read from the models and views.
 */
#include "Hotfix/UI/Play/ShopPlays.h"

#include <memory>
#include <optional>
#include <string>

#include "Hotfix/Config/DailyShopConfig.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Shop/Model/ShopModel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/UI/Home/Shop/BoxShopView.h"
#include "Hotfix/UI/Home/Shop/DailyShopItem.h"
#include "Hotfix/UI/Home/Shop/DailyShopView.h"
#include "Hotfix/UI/Home/Shop/ShopView.h"
#include "Hotfix/UI/Home/Shop/SliverShopBox.h"
#include "Hotfix/UI/Home/Shop/StageShopView.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "Hotfix/Utils/DateHelper.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/UI/UITestDriver.h"

namespace Hotfix {

namespace {

using Move = ScriptedPlayer::Move;

constexpr float kScrollStep = 500;
constexpr const char* kViewport = "SafeArea/ScrollView/Viewport";

bool Active(const engine::GameObject* go) { return go && go->ActiveInHierarchy(); }

// The vertical extent of an element in world space.
std::pair<float, float> Span(const engine::GameObject& go) {
    // The corners start at the bottom left and go on to the top left, so the y of the first two
    // are the lower and upper edges. Without a rectangle the extent is 0 to 0.
    auto* rect = go.GetComponent<engine::RectTransform>();
    if (!rect) return {0, 0};
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {corners[0].y, corners[1].y};
}

// A tap on `target`, or, while it lies outside the page's scroll window, a wheel scroll towards it.
std::optional<Move> Reach(const ShopView& page, const engine::GameObject* target, const std::string& what) {
    engine::GameObject* viewport = page.Find(kViewport);
    if (!target || !viewport) return std::nullopt;
    const auto [bottom, top] = Span(*target);
    const auto [viewBottom, viewTop] = Span(*viewport);
    const std::string path = engine::UITestDriver::PathOf(target);
    // The element must lie wholly inside the window. With a window from 0 to 1000, an element from
    // -300 to -100 fails on its bottom edge and gets a delta of -500; one from 900 to 1100 gets
    // +500.
    if (bottom >= viewBottom && top <= viewTop) return Move{what, path, {}};
    // A negative wheel delta moves the content up, bringing what lies below into the window.
    const float delta = top > viewTop ? kScrollStep : -kScrollStep;
    const std::string viewPath = engine::UITestDriver::PathOf(viewport);
    // The path stays empty for a scroll; ShopPagePlay relies on that to tell it from a tap.
    return Move{"scrolls the shop before it " + what, "",
                [viewPath, delta](engine::UITestDriver& driver) {
                    // Without a screen point the gesture answers false, which the player takes as
                    // a refused move that ends the run.
                    const std::optional<engine::Vector2> at = driver.ScreenPoint(viewPath);
                    if (!at) return false;
                    driver.Scroll(*at, {0, delta});
                    return true;
                }};
}

// The first of the day's goods in stock that the player can pay for; 0 when none.
int32_t AffordableGood() {
    ShopModel& shop = ShopModel::Instance();
    ItemModel& items = ItemModel::Instance();
    for (int32_t i = 0; i < shop.GetDailyShopCount(); ++i) {
        const std::optional<ItemData> entry = shop.GetDailyShopItem(i);
        const DailyShopDef* row = entry ? DailyShopConfig::Get(entry->CId) : nullptr;
        // The result is one past the index because cell 0 holds the free gems: when the good at
        // index 1 is the first affordable one, the answer is 2, its place in Items().
        if (entry && entry->Num > 0 && row && row->Cost && items.GetItemNum(row->Cost->Id) >= row->Cost->Num) return i + 1;
    }
    return 0;
}

ScriptedPlayer::Play ShopPagePlay() {
    auto boughtDay = std::make_shared<int32_t>(-1);
    return [boughtDay](ScriptedPlayer&) -> std::optional<Move> {
        ShopView* page = ShopView::Shown();
        if (!page || !page->DisplayObject() || AlertDialogView::HasAnyDialogShow() || AdsModel::Instance().WaitingCount() > 0)
            return std::nullopt;
        ShopModel& shop = ShopModel::Instance();
        DailyShopView* daily = page->Daily();
        // The cells are indexed below only when the view holds its full number of them.
        const bool cells = daily && daily->Items().size() == static_cast<size_t>(DailyShopView::kCells);
        if (cells && shop.GetDailyDiamondTimes() == 0)
            return Reach(*page, daily->Items()[0]->DisplayObject(), "claims the free gems of the daily shop");
        const int32_t today = DateHelper::ServerDay();
        // With nothing affordable the day stays unmarked, so a good can still be bought later that
        // day once the player holds enough.
        if (cells && *boughtDay != today) {
            if (const int32_t cell = AffordableGood(); cell > 0) {
                std::optional<Move> move = Reach(*page, daily->Items()[static_cast<size_t>(cell)]->DisplayObject(), "buys a daily good it can afford");
                if (move && !move->path.empty()) *boughtDay = today;  // the tap itself, not a scroll towards it
                return move;
            }
        }
        if (SliverShopBox* silver = page->Boxes() ? page->Boxes()->Sliver() : nullptr;
            silver && ItemModel::Instance().GetItemNum(ItemID::SliverBoxKey) > 0) {
            engine::GameObject* small = silver->Find("btnSmall");
            // The big button is used only when the small one is hidden or absent.
            engine::GameObject* button = Active(small) ? small : silver->Find("btnBig");
            if (Active(button)) return Reach(*page, button, "opens a silver box with a key");
        }
        if (StageShopView* stage = page->Stage(); stage && shop.GetStageRewards().first == 0 && shop.HasStageRewards()) {
            engine::GameObject* claim = stage->Find("btnFree");
            if (Active(claim)) return Reach(*page, claim, "claims the day's stage reward");
        }
        return std::nullopt;
    };
}

}  // namespace

void AddShopPlays(ScriptedPlayer& player) { player.Add("shop page", ShopPagePlay()); }

}  // namespace Hotfix
