// The explanation of the win streak, opened from the preparation dialog's streak view. It shows
// only what its layout holds; "SafeArea/btnClose" closes it.
#pragma once

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

class ComboDetailDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Main/ComboDetailDialog";

    ComboDetailDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<ComboDetailDialog> kBindings[1];

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Ref<engine::Button> _btnClose;
};

}  // namespace Hotfix
