/*
 * Pauses the battle run behind a revive offer and turns the player's answer into a revive or a
 * defeat. Refresh takes the hold on the run and Hide gives it back once the dialog is no longer
 * merely covered. The quit, advertisement and guide handlers set m_answered before they close the
 * dialog, and Hide reads that flag to tell an answered close from one that must end the battle as
 * lost.
 */
#include "Hotfix/UI/Game/ReviveDialog.h"

#include <string>

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/Def/ChapterDef.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/LocalData/Data/GuideData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/UI/Game/BattleResultDialog.h"
#include "engine/Routines/Routines.h"

namespace Hotfix {

const ViewBind<ReviveDialog> ReviveDialog::kBindings[6] = {
    {"SafeArea/Content/btnAds", &ReviveDialog::_btnAds},
    {"SafeArea/Content/btnGuide", &ReviveDialog::_btnGuide},
    {"SafeArea/Content/progress/progressBar", &ReviveDialog::_progressBar},
    {"SafeArea/Content/progress/progressText", &ReviveDialog::_progressText},
    {"SafeArea/Content/progress/progressLevel", &ReviveDialog::_progressLevel},
    {"SafeArea/Content/btnQuit", &ReviveDialog::_btnQuit},
};

namespace {

// The live, unsettled run, or nullptr.
GameModel* LiveRun() {
    GameModel* run = GameModel::Running();
    return run && !run->Disposed() && !run->IsSettle() ? run : nullptr;
}

// A revive dialog gone without an answer: the battle is lost, as by quitting. A frame later, so
// that whatever closed the dialog (CloseAll) has finished before the fail dialog is launched.
engine::Task<> FailUnanswered(GameModel* run) {
    co_await engine::NextFrame();
    // The pointer is compared before it is used, so a run that was replaced or settled during the
    // frame is left alone.
    if (LiveRun() == run) run->GameFail(true, false);
}

void ReportGuide(const char* name) { Report::Build(name).AddProperties("guide_id", std::string("revive")).Track(); }

}  // namespace

void ReviveDialog::ParseComponent() { Bind(*this, kBindings); }

void ReviveDialog::ParseComponentExt() {
    ListenButton(_btnQuit.Get(), [this] { OnQuitClick(); });
    ListenButton(_btnAds.Get(), [this] { OnAdsClick(); });
    ListenButton(_btnGuide.Get(), [this] { OnGuideClick(); });
}

void ReviveDialog::Refresh(const engine::Args&) {
    if (GameModel* run = LiveRun()) run->Hold(this);
    UpdateView();
}

void ReviveDialog::UpdateView() {
    const GameModel* run = GameModel::Existing();
    if (run) {
        // A run without monsters counts as complete and fills the bar; otherwise 30 kills of 120
        // give 0.25.
        const float r = run->TotalMonster > 0 ? static_cast<float>(run->KillMonster) / static_cast<float>(run->TotalMonster) : 1.0f;
        if (_progressText) _progressText->SetText(BattleResultDialog::PercentText(run->KillMonster, run->TotalMonster));
        if (_progressBar) _progressBar->SetFillAmount(r);
        if (_progressLevel && run->GetChapterDef()) _progressLevel->SetText(run->GetChapterDef()->Title);
    }
    const GuideData* guide = LocalDataManager::Instance().GuideData;
    // Without a guide record the player counts as not yet guided and gets the free revive, with no
    // quit button beside it.
    const bool guided = guide && guide->reviveHasGuide;
    if (_btnAds) _btnAds->gameObject()->SetActive(guided);
    if (_btnQuit) _btnQuit->gameObject()->SetActive(guided);
    if (_btnGuide) _btnGuide->gameObject()->SetActive(!guided);
    if (!guided) ReportGuide("guide_start");
}

void ReviveDialog::OnQuitClick() {
    if (Answered()) return;
    // Set before the close: Hide would otherwise take this for an unanswered close and start a
    // second GameFail.
    m_answered = true;
    DoCloseAlert();
    if (GameModel* run = LiveRun()) run->GameFail(true, false);
}

void ReviveDialog::OnAdsClick() {
    if (Answered()) return;
    std::weak_ptr<void> alive = Alive();
    AdsModel::Instance().ShowRewardAds(
        ItemModel::GetDescription(ItemModel::ItemPlacement::GameRevive),
        [this, alive] {
            // The advertisement ends at some later time, when the dialog may be gone or answered
            // by the quit button. Nothing is marked as answered before this point, so an
            // advertisement without a reward leaves the offer open.
            if (alive.expired() || Answered()) return;
            m_answered = true;
            CloseAlert();
            if (GameModel* run = LiveRun()) run->Revive();
        },
        nullptr);
}

void ReviveDialog::OnGuideClick() {
    if (Answered()) return;
    m_answered = true;
    CloseAlert();
    // The revive does not depend on the guide record; a missing record only means that the free
    // offer is not marked as used.
    if (GameModel* run = LiveRun()) run->Revive();
    if (GuideData* guide = LocalDataManager::Instance().GuideData) {
        guide->reviveHasGuide = true;
        guide->Save();
    } else {
        BaseLib::Logger::LogError("ReviveDialog => no guide record is loaded; the free revive is not recorded");
    }
    ReportGuide("guide_end");
}

void ReviveDialog::Hide(bool hideSubView) {
    AlertDialogView::Hide(hideSubView);
    if (HasInStack(this) && !IsClosed()) return;  // only covered: it still holds the battle
    GameModel* run = GameModel::Existing();
    if (!run) return;
    run->Release(this);
    // The hold is already released here. The defeat follows only for a real close without an
    // answer, and only if this run is still the live one.
    if (!m_answered && IsClosed() && LiveRun() == run) engine::Fire(run->RunScope(), FailUnanswered(run));
}

}  // namespace Hotfix
