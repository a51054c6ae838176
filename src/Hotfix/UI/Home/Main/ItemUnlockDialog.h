// The pop-up of a battle booster that has just been unlocked: its picture, name and description.
// The hero model opens it (through the unlock pop-ups) with [booster item id 11..14].
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class ItemUnlockDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Main/ItemUnlockDialog";

    ItemUnlockDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<ItemUnlockDialog> kBindings[5];

    // The booster's picture in the atlas "Icon"; "" for an id that is not a booster.
    static std::string BoosterSprite(int32_t itemId);

    // Arguments: boxed int32_t booster item id.
    void Refresh(const engine::Args& arg) override;
    engine::Task<> UpdateView();
    // Runs once, when the dialog is gone (the unlock pop-ups open the next one then).
    void SetCloseCallback(std::function<void()> action) { _closeCallback = std::move(action); }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::TextGraphic> _num;
    engine::Ref<engine::TextGraphic> _name;
    engine::Ref<engine::TextGraphic> _desc;
    engine::Ref<engine::Button> _btnClose;
    int32_t _id = 0;
    std::function<void()> _closeCallback;
};

}  // namespace Hotfix
