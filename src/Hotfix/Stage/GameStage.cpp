/*
 * Sets up a battle in steps that each wait for the one before: scene, skill resources, run,
 * window, preparation. Enabled turns true only at the very end, so a run that is missing or an
 * entry that stops early is not stepped. OnExit undoes this in turn: it stops the stepping,
 * disposes the run, silences all sounds and closes the window.
 */
#include "Hotfix/Stage/GameStage.h"

#include <algorithm>
#include <stdexcept>

#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/ResLoader/ResPathUtils.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/UI/Loading.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Core/Time.h"
#include "engine/Routines/Routines.h"

namespace Hotfix {

engine::Task<> GameStage::OnEnter(engine::Args) {
    BaseLib::Loading::ShowLoading("载入中 ...", 0, true);
    BaseLib::Loading::HideFirstNode();
    PreLoadRes();
    m_run = StageServices::Installed().BattleRun;
    if (!m_run) {
        ReportStop("the battle run is not built yet: the client stops at the game stage");
        co_return;
    }
    // The local copy keeps the run alive across the waits below, because OnExit empties m_run and
    // may come while this coroutine is suspended.
    std::shared_ptr<IBattleRun> run = m_run;
    if (!co_await BaseLib::ResourceManager::LoadingScene(kScene))
        throw std::runtime_error(std::string("the scene \"") + kScene + "\" cannot be loaded");
    const double t0 = engine::Time::TimeSinceStart();
    co_await run->LoadSkillResources();
    run->Init();
    // The clock started after the scene load, so loading and Init count towards the 0.7 s. If they
    // took 0.5 s, about 200 ms are left to wait; if they took 0.9 s, the result is 0 and the
    // window opens at once.
    const double remaining = std::max(0.0, t0 + kWindowDelay - engine::Time::TimeSinceStart());
    if (remaining > 0) co_await engine::DelayMs(static_cast<int>(remaining * 1000));
    WindowManager& windows = WindowManager::Instance();
    if (!windows.GetWindow(UIWindowHelper::kGameWindow)) {
        ReportStop("the battle window (window 4) is not built yet: the client stops at the game stage");
        co_return;
    }
    co_await windows.OpenWindow(UIWindowHelper::kGameWindow, {});
    run->GamePrepare();
    Enabled = true;
}

void GameStage::OnUpdate(float deltaTime) {
    if (m_run) m_run->Update(deltaTime);
}

void GameStage::OnExit() {
    Enabled = false;
    // Moving the run out leaves m_run null before Dispose begins, so OnUpdate cannot step a run
    // that is being disposed.
    if (std::shared_ptr<IBattleRun> run = std::move(m_run)) run->Dispose();
    SoundManager::Instance().StopAll();
    WindowManager::Instance().CloseWindow(UIWindowHelper::kGameWindow);
}

void GameStage::PreLoadRes() {
    auto& bundles = BaseLib::AssetBundleMgr::Instance();
    // The battle window's own layout name (its folder included), read from the registered window.
    const UIWindowBase* window = WindowManager::Instance().GetWindow(UIWindowHelper::kGameWindow);
    bundles.AddPreLoadFile(BaseLib::ResPathUtils::GetUILayoutPath(window ? window->UIName() : std::string(kWindowLayout)));
    bundles.AddPreLoadFile(BaseLib::ResPathUtils::GetHeroResourcePath("Wall"));
}

}  // namespace Hotfix
