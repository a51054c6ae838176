/*
 * Enters the home scene in a fixed order: loading view, scene, looping music, a pause of 500 ms,
 * then the window. A scene that fails to load ends the entry with an exception, while a missing
 * window ends it with a report and leaves the music playing. Enabled turns true only once the
 * window has been opened.
 */
#include "Hotfix/Stage/HomeStage.h"

#include <stdexcept>

#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/UI/Loading.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Routines/Routines.h"

namespace Hotfix {

engine::Task<> HomeStage::OnEnter(engine::Args) {
    BaseLib::Loading::ShowLoading("载入中 ...", 0, true);
    BaseLib::Loading::HideFirstNode();
    if (!co_await BaseLib::ResourceManager::LoadingScene(kScene))
        throw std::runtime_error(std::string("the scene \"") + kScene + "\" cannot be loaded");
    SoundManager& sound = SoundManager::Instance();
    sound.PlaySound(kMusic, true, true);
    sound.MainTagSound = false;  // the home window's first tab selection plays no tab sound
    co_await engine::DelayMs(500);
    WindowManager& windows = WindowManager::Instance();
    if (!windows.GetWindow(UIWindowHelper::kHomeWindow)) {
        ReportStop("the home window (window 3) is not built yet: the client stops at the home stage");
        co_return;
    }
    co_await windows.OpenWindow(UIWindowHelper::kHomeWindow, {});
    Enabled = true;
}

void HomeStage::OnExit() {
    Enabled = false;
    WindowManager::Instance().CloseWindow(UIWindowHelper::kHomeWindow);
    // This also ends the main music, which loops and would not stop by itself.
    SoundManager::Instance().StopAll();
}

}  // namespace Hotfix
