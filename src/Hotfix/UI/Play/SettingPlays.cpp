/*
 * Registers one play whose only memory between looks is a shared marker: each look offers the copy
 * tap until this showing is marked, and the close tap after that.
 */
#include "Hotfix/UI/Play/SettingPlays.h"

#include <memory>
#include <optional>

#include "Hotfix/UI/Home/Main/Setting/SettingDialog.h"
#include "Hotfix/UI/Play/PlayLook.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"

namespace Hotfix {

void AddSettingPlays(ScriptedPlayer& player) {
    // The showing whose account id was copied: the dialog's layout object, cleared on close.
    auto copied = std::make_shared<const engine::GameObject*>(nullptr);
    player.Add("settings", [copied](ScriptedPlayer&) -> std::optional<ScriptedPlayer::Move> {
        SettingDialog* d = play::TopDialog<SettingDialog>();
        // Dropping the marker here lets a later showing copy again, even if its layout object
        // reuses the old address.
        if (!d) {
            *copied = nullptr;
            return std::nullopt;
        }
        if (*copied != d->DisplayObject()) {
            if (auto move = play::TapOn(*d, "SafeArea/Content/_/btnCopy", "copies its account id")) {
                *copied = d->DisplayObject();
                return move;
            }
        }
        // Also reached when the copy button cannot be tapped now, so the dialog still gets closed.
        return play::TapOn(*d, "SafeArea/Content/btnClose", "closes the settings");
    });
}

}  // namespace Hotfix
