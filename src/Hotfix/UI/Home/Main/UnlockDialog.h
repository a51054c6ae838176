// The pop-up of a home feature that has just been unlocked (shop, heroes, pets, the role hero):
// its picture and name. The main page announces each feature once, through the unlock pop-ups,
// with [UnlockType]. Not stacked. Closing the heroes' pop-up may start the chapter-reward guide.
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "Hotfix/LocalData/Data/UnlockType.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class UnlockDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Main/UnlockDialog";

    UnlockDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<UnlockDialog> kBindings[4];

    // The name shown and the picture (atlas "Main") of a feature; "" outside the four features.
    static std::string FeatureName(UnlockType type);
    static std::string FeatureSprite(UnlockType type);

    bool InStack() override { return false; }
    bool ShowAni() override { return false; }
    // Arguments: UnlockType (or its boxed int32_t value).
    void Refresh(const engine::Args& arg) override;
    engine::Task<> UpdateView();
    void SetCloseCallback(std::function<void()> action) { _closeCallback = std::move(action); }
    void CloseUnlock();

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Image> _frame;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::TextGraphic> _name;
    engine::Ref<engine::Button> _btnClose;
    UnlockType _unlockType = UnlockType::Shop;
    std::function<void()> _closeCallback;
};

}  // namespace Hotfix
