/*
 * Shows the name and picture of one unlocked feature and reports its end through a callback.
 * Refresh works out the feature and starts a drawing coroutine, which sets the name only after the
 * sprite load has finished. The callback runs when the view is destroyed and not from the close
 * button, so it does not depend on how the dialog was closed.
 */
#include "Hotfix/UI/Home/Main/UnlockDialog.h"

#include "Hotfix/Data/Guide/Data/GuideId.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Common/SpriteInto.h"

namespace Hotfix {

const ViewBind<UnlockDialog> UnlockDialog::kBindings[4] = {
    {"SafeArea/item/frame", &UnlockDialog::_frame},
    {"SafeArea/item/icon", &UnlockDialog::_icon},
    {"SafeArea/item/name", &UnlockDialog::_name},
    {"SafeArea/btnClose", &UnlockDialog::_btnClose},
};

// The shown name can differ from the enumerator: Hero reads "Tower" and Role reads "Hero". A value
// cast from an integer may match no case and then gives an empty name.
std::string UnlockDialog::FeatureName(UnlockType type) {
    switch (type) {
        case UnlockType::Shop: return "Shop";
        case UnlockType::Hero: return "Tower";
        case UnlockType::Card: return "Pet";
        case UnlockType::Role: return "Hero";
    }
    return "";
}

std::string UnlockDialog::FeatureSprite(UnlockType type) {
    switch (type) {
        case UnlockType::Shop: return "UI_main_di_1";
        case UnlockType::Hero: return "UI_main_di_2";
        case UnlockType::Card: return "UI_main_di_4";
        case UnlockType::Role: return "UI_main_di_5";
    }
    return "";
}

void UnlockDialog::ParseComponent() { Bind(*this, kBindings); }

void UnlockDialog::ParseComponentExt() { ListenButton(_btnClose.Get(), [this] { CloseUnlock(); }); }

void UnlockDialog::CloseUnlock() {
    // A second tap while the dialog is closing would otherwise close it again and repeat the guide
    // check.
    if (IsClosing() || IsClosed()) return;
    CloseAlert();
    if (_unlockType != UnlockType::Hero) return;
    if (GuideModel* guide = GuideModel::Existing(); guide && guide->IsInitialized()) guide->CheckGuide(GuideId::ClickChapterRewards);
}

void UnlockDialog::Refresh(const engine::Args& arg) {
    // The typed argument is tried first, then the integer form; with neither, -1 matches no
    // feature.
    if (const UnlockType* type = engine::ArgPtr<UnlockType>(arg, 0))
        _unlockType = *type;
    else
        _unlockType = static_cast<UnlockType>(engine::ArgAt<int32_t>(arg, 0, -1));
    engine::Fire(UpdateView());
    SoundManager::Instance().PlaySound("ui/prop_unlock", false, false);
}

engine::Task<> UnlockDialog::UpdateView() {
    const std::weak_ptr<void> alive = Alive();
    const std::string name = FeatureName(_unlockType);
    co_await SpriteInto(_icon, "Main", FeatureSprite(_unlockType), true, alive);
    // The result of the load is not used, so the name appears even if the picture fails. That
    // makes this check necessary before any member is touched.
    if (alive.expired()) co_return;
    if (_icon) _icon->transform()->SetLocalScale({2, 2, 2});
    if (_name) _name->SetText(name);
    SoundManager::Instance().PlaySound("ui/collection_upgrade", false, false);
}

void UnlockDialog::OnDestroy() {
    // Moved to a local first, so the callback runs at most once. The member is then cleared
    // explicitly, because a moved-from std::function has no guaranteed state.
    if (std::function<void()> callback = std::move(_closeCallback)) {
        _closeCallback = nullptr;
        callback();
    }
}

}  // namespace Hotfix
