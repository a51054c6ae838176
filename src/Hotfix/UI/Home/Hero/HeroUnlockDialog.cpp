/*
 * Presents a hero with name, description and animated figure, either as a plain notice with a
 * close button or as a rescue offer with an advertisement and a give-up button. Refresh stores the
 * hero id and the flag that picks the form, then starts UpdateView, which plays "appear" once and
 * loops "idle" after it. The rescue button claims the chapter box after the advertisement and
 * closes the dialog. OnDestroy marks the dialog as destroyed, which stops a waiting UpdateView,
 * and runs the close callback.
 */
#include "Hotfix/UI/Home/Hero/HeroUnlockDialog.h"

#include <cmath>

#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/ChapterConfig.h"
#include "Hotfix/Config/HeroConfig.h"
#include "Hotfix/Data/Guide/Data/GuideId.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Routines/Routines.h"

namespace Hotfix {

const ViewBind<HeroUnlockDialog> HeroUnlockDialog::kBindings[7] = {
    {"SafeArea/Content/spine", &HeroUnlockDialog::_spine},
    {"SafeArea/Content/tips/name", &HeroUnlockDialog::_name},
    {"SafeArea/Content/tips/desc", &HeroUnlockDialog::_desc},
    {"SafeArea/Content/btnClose", &HeroUnlockDialog::_btnClose},
    {"SafeArea/Content/resuce", &HeroUnlockDialog::_resuce},
    {"SafeArea/Content/resuce/btnRescue", &HeroUnlockDialog::_btnRescue},
    {"SafeArea/Content/resuce/btnGiveUp", &HeroUnlockDialog::_btnGiveUp},
};

void HeroUnlockDialog::ParseComponent() { Bind(*this, kBindings); }

void HeroUnlockDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] {
        if (IsClosing() || IsClosed()) return;
        DialogOut();
        // The guide is optional here: without an initialized one the dialog simply closes.
        if (GuideModel* guide = GuideModel::Existing(); guide && guide->IsInitialized()) guide->CheckGuide(GuideId::StartGame1);
    });
    UIExtensions::DisableAnim(_btnClose.Get());
    ListenButton(_btnGiveUp.Get(), [this] { CloseAlert(); });
    ListenButton(_btnRescue.Get(), [this] { OnRescueClick(); });
}

void HeroUnlockDialog::Refresh(const engine::Args& arg) {
    const int32_t* id = engine::ArgPtr<int32_t>(arg, 0);
    if (!id) {
        BaseLib::Logger::LogError("HeroUnlockDialog.Refresh() => expected a hero id (int32) and a rescue flag");
        return;
    }
    _heroId = *id;
    // A missing flag reads as false and gives the plain form.
    _hasRescue = engine::ArgAt<bool>(arg, 1, false);
    engine::Fire(UpdateView());
    SoundManager::Instance().PlaySound("ui/prop_unlock", false, false);
}

engine::Task<> HeroUnlockDialog::UpdateView() {
    const std::weak_ptr<void> alive = Alive();
    if (const HeroDef* def = HeroConfig::Get(_heroId)) {
        if (_name) _name->SetText(def->Name);
        if (_desc) _desc->SetText(def->Desc);
    } else {
        // An unknown hero is only logged and the fill goes on, because the buttons below must
        // still be set for the player to leave the dialog.
        BaseLib::Logger::LogError("HeroUnlockDialog.UpdateView() => hero " + std::to_string(_heroId) + " is not in the hero table");
    }
    // Exactly one of the two forms is on, so a rescue offer has no close button and is left by
    // giving up or by a completed rescue.
    if (_btnClose) _btnClose->gameObject()->SetActive(!_hasRescue);
    if (_resuce) _resuce->SetActive(_hasRescue);
    SoundManager::Instance().PlaySound("ui/collection_upgrade", false, false);
    if (!_spine) co_return;
    co_await BaseLib::UIExtensions::AddHeroSpine(_spine.Get(), _heroId);
    // The token is asked before _hasDestroy, which is a member and may be read only while the
    // dialog lives. The same order holds after each wait below.
    if (alive.expired() || _hasDestroy) co_return;
    co_await engine::NextFrame();
    if (alive.expired() || _hasDestroy || !_spine) co_return;
    auto* figure = _spine->gameObject()->GetComponentInChildren<engine::SkeletonAnimation>();
    if (!figure) co_return;
    // The figure can be destroyed while "appear" plays even though the dialog lives on. After the
    // delay only this reference is tested and used, not the raw pointer.
    engine::Ref<engine::SkeletonAnimation> ref(figure);
    figure->State()->ClearTracks();
    figure->State()->SetAnimation(0, "appear", false);
    if (figure->HasAnimation("appear")) {
        // The duration is in seconds: 1.5 waits 1500 ms, and a fraction of a millisecond is cut
        // off. A figure without "appear" goes on to "idle" without this wait.
        co_await engine::DelayMs(static_cast<int>(figure->GetAnimationDuration("appear") * 1000.0f));
        if (alive.expired() || _hasDestroy) co_return;
    }
    if (!ref) co_return;
    ref->State()->ClearTracks();
    ref->State()->SetAnimation(0, "idle", true);
}

void HeroUnlockDialog::OnRescueClick() {
    // The box is that of the player's top chapter, not one looked up from the hero. The number is
    // read once and captured, so the claim matches the chapter checked here even if the top level
    // changes during the advertisement.
    const int32_t top = MapModel::Instance().GetTopLevel();
    const ChapterDef* chapter = ChapterConfig::Get(top);
    if (!chapter || !chapter->BoxReward) {
        BaseLib::Logger::LogError("HeroUnlockDialog.OnRescueClick() => chapter " + std::to_string(top) +
                                  " has no box to claim; the offer stays open");
        return;
    }
    const std::weak_ptr<void> alive = Alive();
    AdsModel::Instance().ShowRewardAds(ItemModel::GetDescription(ItemModel::ItemPlacement::HeroUnlockRescue),
                                       std::to_string(chapter->BoxReward->Id),
                                       [this, alive, top] {
                                           // The box is the player's once the advertisement was watched.
                                           MapModel::Instance().ClaimChapterBox(top, false);
                                           // The claim above needs only the model and is made even
                                           // if the dialog has gone. Closing needs the dialog, and
                                           // is skipped if it is already on its way out.
                                           if (!alive.expired() && !IsClosing() && !IsClosed()) DialogOut();
                                       },
                                       {});
}

void HeroUnlockDialog::OnDestroy() {
    _hasDestroy = true;
    // The callback is moved out and the member emptied before the call, so it runs at most once,
    // and the local copy keeps it valid while it runs, whatever it does to the dialog.
    if (std::function<void()> callback = std::move(_closeCallback)) {
        _closeCallback = nullptr;
        callback();
    }
}

}  // namespace Hotfix
