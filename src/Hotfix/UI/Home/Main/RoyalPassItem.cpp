/*
 * Draws one level row of the season pass and handles the taps on its two rewards. Refresh stores
 * the table entry and the reached level, and UpdateView turns them into locks, marks, numbers and
 * icons. Taps do not rely on the stored level but ask the model again, then claim and redraw. The
 * right reward goes through an advertisement that can end after the row is gone, so its callbacks
 * check a lifetime token before touching the row, and the claim itself is static.
 */
#include "Hotfix/UI/Home/Main/RoyalPassItem.h"

#include <string>

#include "Hotfix/Config/BattlePassConfig.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Common/SpriteInto.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"

namespace Hotfix {

namespace {

constexpr int32_t kClipType = 2;  // hero clips

}  // namespace

const ViewBind<RoyalPassItem> RoyalPassItem::kBindings[14] = {
    {"btnLeft", &RoyalPassItem::_btnLeft},
    {"btnLeft/redImg", &RoyalPassItem::_redImg},
    {"btnLeft/redSp", &RoyalPassItem::_redSp},
    {"btnLeft/leftIcon", &RoyalPassItem::_leftIcon},
    {"btnLeft/leftNum", &RoyalPassItem::_leftNum},
    {"btnLeft/leftSelect", &RoyalPassItem::_leftSelect},
    {"btnRight", &RoyalPassItem::_btnRight},
    {"btnRight/rightIcon", &RoyalPassItem::_rightIcon},
    {"btnRight/rightNum", &RoyalPassItem::_rightNum},
    {"btnRight/rightAds", &RoyalPassItem::_rightAds},
    {"btnRight/rightSelect", &RoyalPassItem::_rightSelect},
    {"lock", &RoyalPassItem::_lock},
    {"levelText", &RoyalPassItem::_levelText},
    {"topLine", &RoyalPassItem::_topLine},
};

// An id that the item table does not know also gets 1.3.
float RoyalPassItem::IconScale(int32_t itemId) {
    const ItemDef* item = ItemConfig::Get(itemId);
    return item && item->Type == kClipType ? 2.0f : 1.3f;
}

void RoyalPassItem::ParseComponent() { Bind(*this, kBindings); }

void RoyalPassItem::ParseComponentExt() {
    ListenButton(_btnLeft.Get(), [this] { OnLeftClick(); });
    ListenButton(_btnRight.Get(), [this] { OnRightClick(); });
}

// Both arguments may be missing: without an entry the row is not drawn and ignores taps, and
// without a level the model is asked for it.
void RoyalPassItem::Refresh(const engine::Args& arg) {
    const BattlePassDef* const* def = engine::ArgPtr<const BattlePassDef*>(arg, 0);
    _def = def ? *def : nullptr;
    const int32_t* level = engine::ArgPtr<int32_t>(arg, 1);
    _level = level ? *level : UserModel::Instance().GetRoyalPassLevel();
    engine::Fire(UpdateView());
}

void RoyalPassItem::Redraw() {
    _level = UserModel::Instance().GetRoyalPassLevel();
    engine::Fire(UpdateView());
}

engine::Task<> RoyalPassItem::UpdateView() {
    // Texts and marks are set before the first wait, so they appear at once and the icons follow.
    // After a wait the loop uses only its own copies of the image references and ids, not the
    // members of a row that may be gone.
    const std::weak_ptr<void> alive = Alive();
    const BattlePassDef* def = _def;
    if (!def) co_return;
    if (_levelText) _levelText->SetText(std::to_string(def->ID));
    const UserModel& user = UserModel::Instance();
    // With level 3 reached, rows 1 to 3 are open and row 4 is locked with the line over it; at
    // level 0 no row gets the line.
    const bool locked = _level < def->ID;
    ShowElement(_lock, locked);
    ShowElement(_topLine, _level > 0 && def->ID == _level + 1);
    const bool freeClaimed = user.CheckRoyalItemClaim(def->ID, false);
    ShowElement(_leftSelect, freeClaimed);
    // The red marks mean that the free reward can be claimed now: the level is reached and the
    // reward not yet taken.
    ShowElement(_redSp, !freeClaimed && !locked);
    ShowElement(_redImg, !freeClaimed && !locked);
    const bool adsClaimed = user.CheckRoyalItemClaim(def->ID, true);
    ShowElement(_rightSelect, adsClaimed);
    ShowElement(_rightAds, !adsClaimed && !locked);

    // A missing reward gives id 0 and an empty number text; the loop below skips an id without an
    // item entry.
    const int32_t leftId = def->Reward1 ? def->Reward1->Key : 0;
    const int32_t rightId = def->Reward2 ? def->Reward2->Key : 0;
    if (_leftNum) _leftNum->SetText(def->Reward1 ? std::to_string(def->Reward1->value) : "");
    if (_rightNum) _rightNum->SetText(def->Reward2 ? std::to_string(def->Reward2->value) : "");
    const std::pair<engine::Ref<engine::Image>, int32_t> icons[] = {{_leftIcon, leftId}, {_rightIcon, rightId}};
    for (const auto& [image, itemId] : icons) {
        const ItemDef* item = ItemConfig::Get(itemId);
        if (!item || !image) continue;
        // The icons load one after the other, and a false result ends the drawing, so a left icon
        // that fails also leaves the right one unloaded.
        if (!co_await SpriteInto(image, "Icon", item->Icon, true, alive)) co_return;
        // The image is tested again because it may have gone during the wait.
        if (image) {
            const float s = IconScale(itemId);
            image->transform()->SetLocalScale({s, s, s});
        }
    }
}

void RoyalPassItem::OnLeftClick() {
    if (!_def) return;
    UserModel& user = UserModel::Instance();
    // The level is read live, since _level is only as fresh as the last drawing of the row.
    if (user.GetRoyalPassLevel() < _def->ID) {
        TipWindow::AddTips(kLockedTip);
        return;
    }
    if (user.CheckRoyalItemClaim(_def->ID, false)) return;
    user.ClaimRoyalItem(_def->ID, false);
    Redraw();
}

void RoyalPassItem::OnRightClick() {
    if (!_def) return;
    UserModel& user = UserModel::Instance();
    if (user.GetRoyalPassLevel() < _def->ID) {
        TipWindow::AddTips(kLockedTip);
        return;
    }
    // The flag closes the gap between the tap and the end of the advertisement, in which the
    // reward still counts as unclaimed.
    if (user.CheckRoyalItemClaim(_def->ID, true) || _adsPending) return;
    _adsPending = true;
    // The level is copied so that the claim is for the row that was tapped, without reading _def
    // later.
    const int32_t level = _def->ID;
    const std::weak_ptr<void> life = DisposeToken();
    // Clears the flag only while the row exists. It runs first in the success callback and is also
    // passed alone as the last callback, where the flag is released without a claim.
    auto done = [this, life] {
        if (!life.expired()) _adsPending = false;
    };
    AdsModel::Instance().ShowRewardAds(
        ItemModel::GetDescription(ItemModel::ItemPlacement::RoyalPassClaim),
        [this, life, level, done] {
            done();
            // The advertisement pays for this level only if it is still reached and unclaimed (a
            // season may have rolled, another request may have paid first); the row may be gone.
            OnAdsWatched(level);
            // The token is checked first, because IsShow already reads the row; a row that is
            // hidden but alive is not redrawn.
            if (!life.expired() && IsShow()) Redraw();
        },
        done);
}

// Needs no row, so a watched advertisement still pays after the dialog has closed. A missing,
// uninitialised or disposed user model ends it without a claim. If level 8 was asked for and the
// model now stands at 1, nothing is granted.
void RoyalPassItem::OnAdsWatched(int32_t level) {
    UserModel* user = UserModel::Existing();
    if (!user || !user->IsInitialized() || user->Disposed()) return;
    if (user->GetRoyalPassLevel() < level || user->CheckRoyalItemClaim(level, true)) return;
    user->ClaimRoyalItem(level, true);
}

}  // namespace Hotfix
