// The race announcement (layout "Main/RacingStartDialog"), opened by the main page's racing entry
// when no race runs and by the victory on reaching top level 8. Its start button ("SafeArea/btnClose")
// opens a race and the race screen; its "Later" button ("SafeArea/btnLater") closes it and starts
// nothing, so a player who did not ask for a race can decline it. Main thread only.
#pragma once

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

class RacingStartDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Main/RacingStartDialog";

    RacingStartDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<RacingStartDialog> kBindings[3];
    static void Open();

    void OnStartClick();

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Ref<engine::TextGraphic> _timeText;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::Button> _btnLater;
    bool m_started = false;
};

}  // namespace Hotfix
