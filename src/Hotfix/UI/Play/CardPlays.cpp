/*
 * Chooses the scripted player's moves in the battle preparation, the card detail and the card tab.
 * CardTabPlay opens a card only when WantsDeploy or CanLevelUp holds, and DetailPlay asks the same
 * two questions about the open card, so both must keep using the same tests. Once neither applies
 * the detail is closed and the tab is looked at afresh. Decisions come from the live models and
 * views; the one thing remembered between turns is whether the streak rewards were read.
 */
#include "Hotfix/UI/Play/CardPlays.h"

#include <memory>
#include <optional>
#include <string>

#include "Hotfix/Data/Card/Model/CardModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/UI/Home/CardView/CardDetailDialog.h"
#include "Hotfix/UI/Home/CardView/CardItem.h"
#include "Hotfix/UI/Home/CardView/CardView.h"
#include "Hotfix/UI/Home/Main/BoosterItemView.h"
#include "Hotfix/UI/Home/Main/ComboDetailDialog.h"
#include "Hotfix/UI/Home/Main/StartPrepareDialog.h"
#include "Hotfix/UI/Play/PlayLook.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/UI/UITestDriver.h"

namespace Hotfix {

namespace {

using Move = ScriptedPlayer::Move;

using play::PathIn;
using play::Up;

// A child counts only when its parents are active too, so a mark inside a hidden panel reads as
// absent.
bool ActiveAt(const UIBaseView& view, const std::string& child) {
    engine::GameObject* go = view.Find(child);
    return go && go->ActiveInHierarchy();
}

// `comboRead`: once a run of the client the player reads the streak rewards of the preparation
// before it starts the battle.
std::optional<Move> PreparePlay(bool& comboRead) {
    // Tested before the preparation because this detail is opened from there and has to be closed
    // before the preparation can go on.
    if (ComboDetailDialog* detail = play::TopDialog<ComboDetailDialog>())
        return play::TapOn(*detail, "SafeArea/btnClose", "closes the streak rewards");
    if (StartPrepareDialog* prepare = play::ListedDialog<StartPrepareDialog>()) {
        ItemModel& items = ItemModel::Instance();
        const std::string boosters = std::string(StartPrepareDialog::kBoosterPath) + "/";
        const bool chosen = ActiveAt(*prepare, boosters + "btnDoor/doorSelect") || ActiveAt(*prepare, boosters + "btnCd/cdSelect");
        // One chosen booster is enough, and an open booster detail also stops the choice. With
        // both items in stock only the door is taken: on the next turn its select mark is active
        // and this block is skipped.
        if (!chosen && !ActiveAt(*prepare, boosters + "boosterDetail")) {
            if (items.CheckItemEnough(BoosterItemView::kDoorItem, 1))
                return Move{"takes the attack door into the battle", PathIn(*prepare, boosters + "btnDoor"), {}};
            if (items.CheckItemEnough(BoosterItemView::kCdItem, 1))
                return Move{"takes double experience into the battle", PathIn(*prepare, boosters + "btnCd"), {}};
        }
        // The flag is set only when the tap is really offered. If the button cannot be reached the
        // battle starts anyway, and the reading is tried again at the next preparation.
        if (!comboRead)
            if (auto move = play::TapOn(*prepare, std::string(StartPrepareDialog::kComboPath) + "/btnInfo", "reads the streak rewards")) {
                comboRead = true;
                return move;
            }
        return Move{"starts the battle from the preparation", PathIn(*prepare, "SafeArea/btnPlay"), {}};
    }
    return std::nullopt;
}

// The card is owned and outside the formation while an open slot is empty.
bool WantsDeploy(int32_t cardId) {
    const CardModel& cards = CardModel::Instance();
    bool emptySlot = false;
    // Only unlocked slots are searched, and -1 marks an empty one. With three unlocked slots
    // holding 101, -1 and 102 there is room; an empty slot beyond the unlocked ones does not
    // count.
    for (int32_t i = 0; i < cards.GetFormatUnLockNum(); ++i) emptySlot = emptySlot || cards.GetFormatId(i) == -1;
    return emptySlot && cards.GetCardLevel(cardId) && !cards.IsCardInFormat(cardId);
}

// The card is owned and its shards pay for the next level.
bool CanLevelUp(int32_t cardId) {
    const CardModel& cards = CardModel::Instance();
    const int32_t cost = cards.GetLevelUpCost(cardId);
    // The cost must be positive, since a cost of zero or less would be met by any number of
    // shards. Shards are kept in the item model under the card's own id.
    return cards.GetCardLevel(cardId) && cost > 0 && ItemModel::Instance().GetItemNum(cardId) >= cost;
}

std::optional<Move> DetailPlay(ScriptedPlayer&) {
    auto* detail = dynamic_cast<CardDetailDialog*>(AlertDialogView::CurrentStacked());
    if (!detail || !Up(detail)) return std::nullopt;
    // The model's answer alone is not enough: the button must be active as well. Otherwise the
    // checks run on to the close button, so the dialog is not left waiting for a tap that cannot
    // land.
    if (CanLevelUp(detail->CardId()) && ActiveAt(*detail, "SafeArea/Content/btnLevelUp"))
        return Move{"levels the card up", PathIn(*detail, "SafeArea/Content/btnLevelUp"), {}};
    if (WantsDeploy(detail->CardId()) && ActiveAt(*detail, "SafeArea/Content/btnFormat"))
        return Move{"places the card in the formation", PathIn(*detail, "SafeArea/Content/btnFormat"), {}};
    return Move{"closes the card detail", PathIn(*detail, "SafeArea/Content/btnClose"), {}};
}

std::optional<Move> CardTabPlay(ScriptedPlayer&) {
    CardView* view = CardView::Shown();
    if (!view || !view->DisplayObject() || AlertDialogView::HasAnyDialogShow()) return std::nullopt;
    if (CardModel::Instance().GetMaxDrawTimes() > 0)
        return Move{"draws cards with tickets", PathIn(*view, "SafeArea/bot/btnTicketDraw"), {}};
    // An advertisement still waiting blocks this move, so a second one is not requested on top of
    // it.
    if (CardModel::Instance().GetAdsRemNum() > 0 && AdsModel::Instance().WaitingCount() == 0)
        return Move{"watches an advertisement for a card", PathIn(*view, "SafeArea/bot/btnAdsDraw"), {}};
    // Owned cards stand first; the first rows are in view.
    const size_t inView = 3 * CardView::kColumns;
    // Stops at the end of the list or after three rows, whichever comes first; with four columns
    // that would be cells 0 to 11.
    for (size_t i = 0; i < view->Cells().size() && i < inView; ++i) {
        const CardItem& cell = *view->Cells()[i];
        // Only a cell inside the scroll window takes the tap.
        if (WantsDeploy(cell.Id()))
            if (auto move = play::TapOn(cell, "unlock", "opens a card to place it")) return move;
        // When TapOn gives no move the loop goes on to the next cell, so one card out of reach
        // does not hide a later one.
        if (CanLevelUp(cell.Id()))
            if (auto move = play::TapOn(cell, "unlock", "opens a card that can level up")) return move;
    }
    return std::nullopt;
}

}  // namespace

void AddCardPlays(ScriptedPlayer& player) {
    // The flag lives behind a shared pointer so that copies of the closure share it, and so that
    // the closure's const call operator can still change it.
    player.Add("preparation", [comboRead = std::make_shared<bool>(false)](ScriptedPlayer&) { return PreparePlay(*comboRead); });
    player.Add("card detail", DetailPlay);
    player.Add("card tab", CardTabPlay);
}

}  // namespace Hotfix
