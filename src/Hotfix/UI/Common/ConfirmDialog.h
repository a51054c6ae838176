// The common two-button question (layout "Common/ConfirmDialog"): a title, a text, cancel and
// confirm buttons with their labels and a close button, each with its own callback. A button runs
// its callback and then closes the dialog; the texts are shown as given.
//
// What callers rely on: one answer per dialog - a second tap while the dialog closes runs no
// callback. An empty callback only closes the dialog. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

class ConfirmDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Common/ConfirmDialog";

    ConfirmDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<ConfirmDialog> kBindings[7];

    static std::shared_ptr<ConfirmDialog> Launch(const std::string& title, const std::string& tips, const std::string& cancel,
                                                 const std::string& confirm, std::function<void()> cancelCallback,
                                                 std::function<void()> confirmCallback, std::function<void()> closeCallback);

    // Arguments: the title, the text, the cancel label, the confirm label (std::string each).
    void Refresh(const engine::Args& arg) override;

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void Answer(const std::function<void()>& callback);

    engine::Ref<engine::TextGraphic> _title;
    engine::Ref<engine::TextGraphic> _tips;
    engine::Ref<engine::Button> _btnConfirm;
    engine::Ref<engine::TextGraphic> _txtConfirm;
    engine::Ref<engine::Button> _btnCancel;
    engine::Ref<engine::TextGraphic> _txtCancel;
    engine::Ref<engine::Button> _btnClose;
    std::function<void()> _closeCallBack;
    std::function<void()> _cancelCallback;
    std::function<void()> _confirmCallBack;
    bool m_answered = false;
};

}  // namespace Hotfix
