// The result screen of a lost battle (layout "FailDialog"): the shared result dialog
// (BattleResultDialog) on half of the chapter's gold and tickets, scaled by the share of monsters
// killed, with the same wheel. Launched by the battle run after it settled a defeat (the last hero
// fell with the revive spent or refused, or the player gave the battle up); its claim goes home.
// Main thread only.
#pragma once

#include "Hotfix/UI/Game/BattleResultDialog.h"

namespace Hotfix {

class FailDialog : public BattleResultDialog {
public:
    static constexpr const char* kLayout = "FailDialog";

    FailDialog() : BattleResultDialog(kLayout, false) {}

    static const ViewBind<FailDialog> kBindings[11];
    static std::vector<BindingRow> LayoutRows();

protected:
    void ParseComponent() override;
};

}  // namespace Hotfix
