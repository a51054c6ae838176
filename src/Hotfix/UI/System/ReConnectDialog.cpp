/*
 * Ties the dialog's life to the socket model's connect event, whose handler closes it without any
 * tap.
 */
#include "Hotfix/UI/System/ReConnectDialog.h"

#include "Hotfix/Net/Socket/SocketEvent.h"
#include "Hotfix/Net/Socket/SocketModel.h"
#include "engine/Tweens/Tweens.h"

namespace Hotfix {

std::vector<EventObserver> ReConnectDialog::EventObservers() {
    return {EventObserver(&SocketModel::Instance(), SocketEvent::kSocketConnect,
                          EventListener(this, &ReConnectDialog::OnSocketConnect))};
}

void ReConnectDialog::OnSocketConnect(const BaseEvent&) { CloseAlert(); }

void ReConnectDialog::Hide(bool hideSubView) {
    // The tweens go before the base hide, so none is left moving the rectangle afterwards; without
    // a rectangle this is skipped.
    if (engine::RectTransform* rect = RootRect()) engine::Tweens::Kill(rect);
    AlertDialogView::Hide(hideSubView);
}

}  // namespace Hotfix
