/*
 * Offers a race: accepting asks the user model to open one and then shows the race screen, while
 * declining just closes the dialog.
 */
#include "Hotfix/UI/Home/Main/Racing/RacingStartDialog.h"

#include <memory>

#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/UI/Home/Main/Racing/RacingOpenDialog.h"

namespace Hotfix {

const ViewBind<RacingStartDialog> RacingStartDialog::kBindings[3] = {
    {"SafeArea/bg/time/timeText", &RacingStartDialog::_timeText},
    {"SafeArea/btnClose", &RacingStartDialog::_btnClose},
    {"SafeArea/btnLater", &RacingStartDialog::_btnLater},
};

void RacingStartDialog::Open() { AlertDialogView::Launch(std::make_shared<RacingStartDialog>(), {}); }

void RacingStartDialog::ParseComponent() { Bind(*this, kBindings); }

void RacingStartDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { OnStartClick(); });
    ListenButton(_btnLater.Get(), [this] { CloseAlert(); });
}

void RacingStartDialog::OnStartClick() {
    // A second tap, or a tap while the dialog closes, must not open another race.
    if (m_started || IsClosing() || IsClosed()) return;
    m_started = true;
    // Closes before the model is asked, so a refused race also ends the dialog, with no race
    // screen and no "race_start" report.
    CloseAlert();
    if (!UserModel::Instance().OpenRacing()) return;  // logged by the model
    RacingOpenDialog::Open();
    Report::Build("race_start").Track();
}

}  // namespace Hotfix
