// The stage road over a real battle run: the first scene's screen root from the content's
// layouts (kept across scene loads), the home window's stand-in (support/StandInWindow.h), which
// hands a new player's first battle to its guide, and the real home and game stages (the init and
// login stages are ready at once). A test brings the windows of its own in ProvideWindows, before
// the windows register. Where a battle window shows the run but nobody taps, the test has the
// fixture confirm the first battle's guide (confirmFirstGuide).
#pragma once

#include <functional>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/UI/Loading.h"
#include "BaseLib/UI/RegisterUIComponents.h"
#include "Hotfix/Data/Game/RunFixture.h"
#include "HotfixFramework/support/ShellFixture.h"
#include "BaseLib/Timer/TimerHeap.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Stage/GameStage.h"
#include "Hotfix/Stage/HomeStage.h"
#include "Hotfix/Stage/StageManager.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "Hotfix/Stage/support/StandInWindow.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Paths.h"
#include "engine/UI/LayoutContentLoader.h"
#include "engine/UI/Layouts.h"
#include "support/ReadyStage.h"

namespace runtest {

class StageRoadFixture : public RunFixture {
protected:
    void SetUp() override {
        using Hotfix::StageType;
        RunFixture::SetUp();
        // The timers tick once a frame, as the start-up object makes them tick in the client.
        BaseLib::TimerHeap::Reset();
        engine::GameObject* timers = engine::GameObject::Create("Timers");
        timers->AddComponent<shelltest::TimerTicker>();
        engine::DontDestroyOnLoad(timers);
        BaseLib::RegisterUIComponents();
        BaseLib::Loading::ResetForTests();
        engine::Paths::SetContentRoot(LB_SOURCE_DIR "/content");
        engine::Layouts::SetSource({});
        engine::GameObject* uiRoot = engine::Layouts::Instantiate("UIRoot");
        ASSERT_NE(uiRoot, nullptr);
        engine::DontDestroyOnLoad(uiRoot);
        // A layout that copies another (a dialog's buttons) finds it in its package, as in the client.
        BaseLib::AssetBundleMgr::InstallPackedLayouts();
        ASSERT_TRUE(testsupport::StandInWindow::ProvideLayout());
        ProvideWindows();
        testsupport::StandInWindow::ProvideMissing(Hotfix::UIWindowHelper::kHomeWindow, [this] {
            if (++homeShows == 1) Hotfix::GuideModel::Instance().CheckGuide(Hotfix::GuideId::EnterBattleScene);
        });
        Hotfix::UIWindowHelper::Init();
        std::map<StageType, std::unique_ptr<Hotfix::StageBase>> stages;
        stages[StageType::InitStage] = std::make_unique<testsupport::ReadyStage>(StageType::InitStage);
        stages[StageType::LoginStage] = std::make_unique<testsupport::ReadyStage>(StageType::LoginStage);
        stages[StageType::HomeStage] = std::make_unique<Hotfix::HomeStage>();
        stages[StageType::GameStage] = std::make_unique<Hotfix::GameStage>();
        Hotfix::StageManager::Instance().InitWith(std::move(stages));
    }
    void TearDown() override {
        Hotfix::StageManager::Instance().Destroy();
        // No dialog of this test is left open, nor in the dialogs' bookkeeping, for the next one.
        Hotfix::AlertDialogView::CloseAll();
        Hotfix::AlertDialogView::ResetForTests();
        Hotfix::WindowManager::ResetForTests();
        Hotfix::UIWindowHelper::ResetForTests();
        BaseLib::Loading::ResetForTests();
        RunFixture::TearDown();
        BaseLib::TimerHeap::Reset();
        engine::Paths::ResetToDefaults();
    }
    // The windows the test brings (the screens' own, or stand-ins).
    virtual void ProvideWindows() {}

    // Frames as the entry object runs them: each physics step steps the current stage.
    bool FramesUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep) && !done(); ++i) {
            if (confirmFirstGuide) ConfirmShownFirstGuide();
            Hotfix::StageManager::Instance().Update(kStep);
            Frame();
        }
        return done();
    }

    int homeShows = 0;  // shows of the home window's stand-in
    // Set by a test whose battle window waits for the first battle's guide to be tapped: between
    // frames, a run started under that guide has it confirmed, as the player's tap would.
    bool confirmFirstGuide = false;
    int guidesConfirmed = 0;

private:
    void ConfirmShownFirstGuide() {
        using Hotfix::GuideId;
        GameModel* run = GameModel::Running();
        const Hotfix::GuideModel* guide = Hotfix::GuideModel::Existing();
        if (!run || !run->StartGame() || !guide || !guide->IsInitialized()) return;
        if (guide->GetCurrentGuide() != GuideId::EnterBattleScene ||
            guide->IsFinished(guide->ConvertGuideDefId(GuideId::EnterBattleScene)))
            return;
        ++guidesConfirmed;
        ConfirmFirstGuide(*run);
    }
};

}  // namespace runtest
