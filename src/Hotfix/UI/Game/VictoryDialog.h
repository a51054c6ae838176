// The result screen of a won battle (layout "VictoryDialog"): the shared result dialog
// (BattleResultDialog: full chapter rewards, the wheel, claim and double) with the crown's
// animation and a bottom row of item icons for every reward other than gold and tickets. Launched
// by the battle run after it settled a victory; its claim goes home and, at two milestones of the
// top level reached (8: the race start, 11: the season pass), opens that dialog over the home screen
// through the milestone slots their screens install.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Hotfix/UI/Game/BattleResultDialog.h"

namespace Hotfix {

class ItemIcon;

class VictoryDialog : public BattleResultDialog {
public:
    static constexpr const char* kLayout = "VictoryDialog";
    static constexpr const char* kCrownAnimation = "victory_crown";
    static constexpr int32_t kRacingTopLevel = 8;
    static constexpr int32_t kRoyalPassTopLevel = 11;

    VictoryDialog();
    ~VictoryDialog() override;

    static const ViewBind<VictoryDialog> kBindings[14];
    // Every row the layout must carry (the wheel's included), for the layout walk.
    static std::vector<BindingRow> LayoutRows();

    // The dialog launched after the claim when the top level then is `topLevel` (the racing start
    // and season-pass screens install theirs); empty: nothing opens.
    using MakeDialog = std::function<std::shared_ptr<AlertDialogView>()>;
    static void SetMilestoneDialog(int32_t topLevel, MakeDialog make);
    static void ResetMilestonesForTests();

    // The icons of the bottom row (tests).
    size_t BottomIconCount() const { return m_icons.size(); }

protected:
    void ParseComponent() override;
    engine::Task<> UpdateExtras(std::weak_ptr<void> alive) override;
    void AfterBack() override;

private:
    void ClearIcons();

    engine::Ref<engine::RectTransform> _crown;
    engine::Ref<engine::RectTransform> _topRewards;
    engine::Ref<engine::RectTransform> _botRewards;
    std::vector<std::unique_ptr<ItemIcon>> m_icons;
};

}  // namespace Hotfix
