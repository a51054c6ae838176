/*
 * Fills in the won battle's result screen on top of what the base dialog does. UpdateExtras plays
 * the crown once, then builds the bottom row one icon at a time, suspending at each creation, and
 * m_icons owns the icons until ClearIcons returns them. AfterBack looks up the map's top level in
 * a process-wide table of dialog factories, which SetMilestoneDialog must have filled beforehand.
 */
#include "Hotfix/UI/Game/VictoryDialog.h"

#include <map>
#include <utility>

#include "BaseLib/UI/UIExtensions.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/UI/Icon/ItemIcon.h"
#include "engine/Animation/SkeletonAnimation.h"

namespace Hotfix {

const ViewBind<VictoryDialog> VictoryDialog::kBindings[14] = {
    {"SafeArea/Content/crown", &VictoryDialog::_crown},
    {"SafeArea/Content/progress/progressLevel", &VictoryDialog::_progressLevel},
    {"SafeArea/Content/progress/progressPercent", &VictoryDialog::_progressPercent},
    {"SafeArea/Content/rewards/topRewards", &VictoryDialog::_topRewards},
    {"SafeArea/Content/rewards/topRewards/gold", &VictoryDialog::_gold},
    {"SafeArea/Content/rewards/topRewards/gold/goldNum", &VictoryDialog::_goldNum},
    {"SafeArea/Content/rewards/topRewards/diamond", &VictoryDialog::_diamond},
    {"SafeArea/Content/rewards/topRewards/diamond/diamondNum", &VictoryDialog::_diamondNum},
    {"SafeArea/Content/rewards/botRewards", &VictoryDialog::_botRewards},
    {"SafeArea/Content/btnClaim", &VictoryDialog::_btnClaim},
    {"SafeArea/Content/btnDouble", &VictoryDialog::_btnDouble},
    {"SafeArea/Content/btnDouble/ads", &VictoryDialog::_ads},
    {"SafeArea/Content/btnDouble/slotsClaim", &VictoryDialog::_slotsClaim},
    {"SafeArea/racingWidget", &VictoryDialog::_racingWidget},
};

namespace {

// The table is a local static, built on first use, so a registration made during static
// initialization still finds it constructed.
std::map<int32_t, VictoryDialog::MakeDialog>& Milestones() {
    static std::map<int32_t, VictoryDialog::MakeDialog> m;
    return m;
}

}  // namespace

VictoryDialog::VictoryDialog() : BattleResultDialog(kLayout, true) {}

// Defined here because destroying m_icons needs the complete ItemIcon, which the header only
// forward-declares.
VictoryDialog::~VictoryDialog() = default;

void VictoryDialog::SetMilestoneDialog(int32_t topLevel, MakeDialog make) { Milestones()[topLevel] = std::move(make); }

void VictoryDialog::ResetMilestonesForTests() { Milestones().clear(); }

void VictoryDialog::ParseComponent() { Bind(*this, kBindings); }

std::vector<BindingRow> VictoryDialog::LayoutRows() { return WithSlotsRows(RowsOf(kBindings)); }

void VictoryDialog::ClearIcons() {
    for (std::unique_ptr<ItemIcon>& icon : m_icons) ItemIcon::GiveBack(icon);
    m_icons.clear();
}

engine::Task<> VictoryDialog::UpdateExtras(std::weak_ptr<void> alive) {
    if (_crown) {
        if (auto* spine = _crown->gameObject()->GetComponent<engine::SkeletonAnimation>()) {
            spine->State()->ClearTracks();
            spine->State()->SetAnimation(0, kCrownAnimation, false);
        }
    }
    ClearIcons();
    if (_botRewards) BaseLib::UIExtensions::RemoveAllChildren(_botRewards.Get(), true);
    // Iterates over a copy, since _items could change while the coroutine is suspended in Create.
    const std::vector<ItemData> items = _items;
    for (const ItemData& item : items) {
        if (item.CId == ItemID::Gold || item.CId == ItemID::Ticket || !_botRewards) continue;
        std::unique_ptr<ItemIcon> icon = co_await ItemIcon::Create(_botRewards.Get());
        if (alive.expired()) {
            // Closed while the icon was made: it goes back unused, the pooled layout stays as it is.
            ItemIcon::GiveBack(icon);
            co_return;
        }
        if (!icon) continue;
        icon->Show(engine::MakeArgs(item.CId, item.Num));
        m_icons.push_back(std::move(icon));
    }
    if (_topRewards) {
        engine::Vector2 at = _topRewards->AnchoredPosition();
        // Without bottom icons the top row moves to y = -60, otherwise it sits at 0. Gold alone
        // gives -60, gold plus one created icon gives 0; an icon that failed to create does not
        // count.
        _topRewards->SetAnchoredPosition({at.x, m_icons.empty() ? -60.0f : 0.0f});
    }
}

void VictoryDialog::AfterBack() {
    const MapModel* map = MapModel::Existing();
    if (!map || !map->IsInitialized()) return;
    // The match is exact: with slots at 8 and 11, a top level of 9 opens nothing. An empty slot or
    // a factory returning null opens nothing either.
    auto it = Milestones().find(map->GetTopLevel());
    if (it == Milestones().end() || !it->second) return;
    if (std::shared_ptr<AlertDialogView> dialog = it->second()) AlertDialogView::Launch(std::move(dialog), {});
}

}  // namespace Hotfix
