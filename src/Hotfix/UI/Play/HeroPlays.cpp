/*
 * Plays the hero and role tabs together with the dialogs they lead to, one move per call. The page
 * plays stand back while any dialog shows, and the dialog plays then level up, equip or close.
 * Page and dialog share the same tests (CanLevelUp, IsBetterThanWorn, SlotAffordable), so whatever
 * a page opens is something its dialog will act on. Keep them in step, or the player could open
 * and close the same dialog endlessly. Only the count of draws is remembered between calls.
 */
#include "Hotfix/UI/Play/HeroPlays.h"

#include <optional>
#include <string>
#include <vector>

#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "Hotfix/UI/Home/Hero/HeroDetailDialog.h"
#include "Hotfix/UI/Home/Hero/HeroRewardsDialog.h"
#include "Hotfix/UI/Home/Hero/HeroUnlockDialog.h"
#include "Hotfix/UI/Home/Hero/HeroView.h"
#include "Hotfix/UI/Home/Main/ItemUnlockDialog.h"
#include "Hotfix/UI/Home/Main/UnlockDialog.h"
#include "Hotfix/UI/Home/Main/UnlockPopups.h"
#include "Hotfix/UI/Home/Role/RoleEquipCompareDialog.h"
#include "Hotfix/UI/Home/Role/RoleEquipDialog.h"
#include "Hotfix/UI/Home/Role/RoleEquipIcon.h"
#include "Hotfix/UI/Home/Role/RoleEquipSlot.h"
#include "Hotfix/UI/Home/Role/RoleView.h"
#include "Hotfix/UI/Play/PlayLook.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/UI/UITestDriver.h"

namespace Hotfix {

namespace {

using Move = ScriptedPlayer::Move;

using play::PathIn;
using play::UpAs;

// The role slot's next level is paid for by the materials in the bag.
bool SlotAffordable(int32_t slot) {
    // The cost depends on the slot's current level, and the material on the slot itself. With a
    // cost of 20, holding 20 is enough and 19 is not.
    const RoleModel& role = RoleModel::Instance();
    const int32_t cost = RoleModel::GetLevelUpCost(role.GetSlotLevel(slot));
    // A cost of zero or less counts as not affordable; without that check an empty bag would pass,
    // since 0 >= 0.
    return cost > 0 && ItemModel::Instance().GetItemNum(RoleModel::GetItemClip(slot)) >= cost;
}

// A showing of the hero tab draws at most kDrawsPerShow times.
constexpr int kDrawsPerShow = 3;
// These three belong together: the view and its show count identify the showing that s_draws
// refers to. They are shared file-wide, not kept per player.
uint32_t s_drawnShow = 0;
const HeroView* s_drawnView = nullptr;
int s_draws = 0;

}  // namespace

void AddHeroDialogPlays(ScriptedPlayer& player) {
    player.Add("unlock pop-ups", [](ScriptedPlayer&) -> std::optional<Move> {
        AlertDialogView* current = UnlockPopups::Current();
        // UpAs gives null unless the current dialog is of the asked type, so the chain falls to
        // the next kind. A hero pop-up with a rescue offer is left through its give-up button
        // instead of the close button.
        if (auto* d = UpAs<HeroUnlockDialog>(current))
            return d->HasRescue() ? Move{"gives up the hero's rescue offer", PathIn(*d, "SafeArea/Content/resuce/btnGiveUp")}
                                  : Move{"closes the new hero's pop-up", PathIn(*d, "SafeArea/Content/btnClose")};
        if (auto* d = UpAs<UnlockDialog>(current)) return Move{"closes the feature unlock pop-up", PathIn(*d, "SafeArea/btnClose")};
        if (auto* d = UpAs<ItemUnlockDialog>(current)) return Move{"closes the booster unlock pop-up", PathIn(*d, "SafeArea/Content/btnClose")};
        return std::nullopt;
    });
    // Reads the stacked dialog, whereas the play above asks UnlockPopups for its own current one.
    player.Add("hero dialogs", [](ScriptedPlayer&) -> std::optional<Move> {
        AlertDialogView* current = AlertDialogView::CurrentStacked();
        if (auto* d = UpAs<HeroRewardsDialog>(current)) return Move{"closes the summon results", PathIn(*d, "SafeArea/Content/btnClose")};
        if (auto* d = UpAs<HeroDetailDialog>(current)) {
            // Asked again on each call while the dialog is up, so one visit can raise the hero
            // several levels before it closes.
            if (HeroModel::Instance().CanLevelUp(d->HeroId())) return Move{"levels a hero up", PathIn(*d, "SafeArea/Content/btnLevelUp")};
            return Move{"closes the hero's details", PathIn(*d, "SafeArea/Content/btnClose")};
        }
        if (auto* d = UpAs<RoleEquipCompareDialog>(current)) {
            if (RoleEquipIcon::IsBetterThanWorn(d->NewEquipId())) return Move{"equips the better piece", PathIn(*d, "SafeArea/Content/btnReplace")};
            return Move{"closes the comparison", PathIn(*d, "SafeArea/Content/btnClose")};
        }
        if (auto* d = UpAs<RoleEquipDialog>(current)) {
            if (SlotAffordable(d->SlotIdx())) return Move{"levels the slot up", PathIn(*d, "SafeArea/Content/levelUp/btnLevelUp")};
            return Move{"closes the slot dialog", PathIn(*d, "SafeArea/Content/btnClose")};
        }
        return std::nullopt;
    });
}

void AddHeroPlays(ScriptedPlayer& player) {
    player.Add("hero tab", [](ScriptedPlayer&) -> std::optional<Move> {
        const HeroView* view = HeroView::Shown();
        if (!view || !view->DisplayObject() || AlertDialogView::HasAnyDialogShow()) return std::nullopt;
        // Both parts are compared because a different view could carry the same show count, and
        // the same view can be shown again. Either change starts a fresh allowance of draws. The
        // stored pointer is only compared, never followed.
        if (s_drawnView != view || s_drawnShow != view->ShowCount()) {
            s_drawnView = view;
            s_drawnShow = view->ShowCount();
            s_draws = 0;
        }
        const int32_t gold = ItemModel::Instance().GetItemNum(ItemID::Gold);
        if (s_draws < kDrawsPerShow && engine::UITestDriver::IsVisible(view->Find("SafeArea/bot/summon")) && gold >= HeroModel::DrawOneCost) {
            // Counted when the move is handed out, not when the draw succeeds, so a tap without
            // effect cannot repeat without limit.
            ++s_draws;
            // The outer test has already ensured gold for a single draw, so this only chooses the
            // size: at the header's prices, 950 gold gives ten draws and 850 gives one.
            return gold >= HeroModel::DrawTenCost ? Move{"draws ten hero shards", PathIn(*view, "SafeArea/bot/summon/btnDrawTen")}
                                                  : Move{"draws a hero shard", PathIn(*view, "SafeArea/bot/summon/btnDrawOne")};
        }
        // Reached once drawing is used up, hidden or too dear. The hero's own object is tapped,
        // hence the empty path.
        for (const auto& item : view->Items())
            if (item && item->DisplayObject() && HeroModel::Instance().CanLevelUp(item->HeroId()))
                return Move{"opens a hero that can level up", PathIn(*item, "")};
        return std::nullopt;
    });
    player.Add("role tab", [](ScriptedPlayer&) -> std::optional<Move> {
        const RoleView* view = RoleView::Shown();
        if (!view || !view->DisplayObject() || !view->ListView() || AlertDialogView::HasAnyDialogShow()) return std::nullopt;
        // Rows of another type fail the cast and are skipped, as are hidden ones. Each remaining
        // row holds several icons, which are checked one by one.
        for (const auto& row : view->ListView()->ItemLIst()) {
            auto* items = dynamic_cast<const RoleEquipListItem*>(row.get());
            if (!items || !items->IsShow()) continue;
            for (const auto& icon : items->Icons())
                if (icon && icon->DisplayObject() && RoleEquipIcon::IsBetterThanWorn(icon->EquipId()))
                    return Move{"opens a better piece of equipment", PathIn(*icon, "")};
        }
        // Slots come after spare pieces, so better equipment is put on before materials are spent.
        // A slot whose button yields no tap is passed by for the next.
        for (const RoleEquipSlot* slot : view->Slots())
            if (slot && SlotAffordable(slot->SlotIdx()))
                if (auto move = play::TapOn(*slot, "btnContent", "opens a slot it can level up")) return move;
        return std::nullopt;
    });
}

}  // namespace Hotfix
