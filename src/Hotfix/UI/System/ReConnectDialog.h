// The dialog shown while a broken connection is being restored: a system dialog listed beside the
// others (not stacked, so it closes itself even when another dialog is on top), shown without the
// pop-in, with no buttons and no data. It closes on "SocketEvent.SocketConnect" of the socket
// model, which it observes while shown; its hide first kills the tweens targeted at its rectangle.
#pragma once

#include <vector>

#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

class ReConnectDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "System/ReConnectDialog";

    ReConnectDialog() : AlertDialogView(kLayout) {}

    AlertType GetAlertType() override { return AlertType::System; }
    bool InStack() override { return false; }
    bool ShowAni() override { return false; }
    std::vector<EventObserver> EventObservers() override;
    void Hide(bool hideSubView) override;

protected:
    void ParseComponent() override {}

private:
    void OnSocketConnect(const BaseEvent& evt);
};

}  // namespace Hotfix
