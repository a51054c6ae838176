/*
 * Ties the fail layout's node paths to members that FailDialog inherits from BattleResultDialog,
 * and hands out the same table, extended by WithSlotsRows, as the list of expected layout rows.
 */
#include "Hotfix/UI/Game/FailDialog.h"

namespace Hotfix {

// The header repeats the size 11, so adding or removing a row means changing both places.
const ViewBind<FailDialog> FailDialog::kBindings[11] = {
    {"SafeArea/Content/progress/progressLevel", &FailDialog::_progressLevel},
    {"SafeArea/Content/progress/progressPercent", &FailDialog::_progressPercent},
    {"SafeArea/Content/rewards/gold", &FailDialog::_gold},
    {"SafeArea/Content/rewards/gold/goldNum", &FailDialog::_goldNum},
    {"SafeArea/Content/rewards/diamond", &FailDialog::_diamond},
    {"SafeArea/Content/rewards/diamond/diamondNum", &FailDialog::_diamondNum},
    {"SafeArea/Content/btnClaim", &FailDialog::_btnClaim},
    {"SafeArea/Content/btnDouble", &FailDialog::_btnDouble},
    {"SafeArea/Content/btnDouble/ads", &FailDialog::_ads},
    {"SafeArea/Content/btnDouble/slotsClaim", &FailDialog::_slotsClaim},
    {"SafeArea/racingWidget", &FailDialog::_racingWidget},
};

void FailDialog::ParseComponent() { Bind(*this, kBindings); }

std::vector<BindingRow> FailDialog::LayoutRows() { return WithSlotsRows(RowsOf(kBindings)); }

}  // namespace Hotfix
