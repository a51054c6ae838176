/*
 * Forwards each model call to the function in the matching slot, which is looked up anew every
 * time, so a slot filled later takes effect from the next call. A filled slot ends the call early,
 * and the fallback below it runs only when the slot is empty.
 */
#include "Hotfix/Data/Common/DataServices.h"

#include <utility>

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Sound/SoundManager.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Support/Args.h"

namespace Hotfix {

namespace {

constexpr uint32_t kGuideWindowId = 6;

// The name is set into a fixed sentence: "rewards dialog" logs "DataServices: the rewards dialog
// is not installed; nothing is shown".
void Missing(const char* dialog) {
    BaseLib::Logger::LogError(std::string("DataServices: the ") + dialog + " is not installed; nothing is shown");
}

}  // namespace

void DataServices::Rewards(const std::vector<ItemData>& items, RewardType type) {
    if (Installed().ShowRewards) {
        Installed().ShowRewards(items, type);
        return;
    }
    Missing("rewards dialog");
}

void DataServices::HeroUnlock(int32_t heroId, bool offerRescue, std::function<void()> onClose) {
    if (Installed().ShowHeroUnlock) {
        // The callback is moved into the slot, so this function must not use it afterwards; the
        // return below ensures that.
        Installed().ShowHeroUnlock(heroId, offerRescue, std::move(onClose));
        return;
    }
    Missing("hero-unlock dialog");
    // With no dialog to close, the continuation runs here, before this call returns; a null one is
    // skipped.
    if (onClose) onClose();
}

void DataServices::HeroRewards(const std::vector<ItemData>& items) {
    if (Installed().ShowHeroRewards) {
        Installed().ShowHeroRewards(items);
        return;
    }
    Missing("hero-rewards dialog");
}

void DataServices::ItemUnlock(int32_t itemId) {
    if (Installed().ShowItemUnlock) {
        Installed().ShowItemUnlock(itemId);
        return;
    }
    Missing("booster-unlock dialog");
}

bool DataServices::IsSummonGuideRunning() {
    // The slot is tested first because calling an empty std::function throws
    // std::bad_function_call.
    return Installed().SummonGuideRunning && Installed().SummonGuideRunning();
}

void DataServices::Tip(const std::string& text) {
    if (Installed().ShowTip) {
        Installed().ShowTip(text);
        return;
    }
    TipWindow::AddTips(text);
}

void DataServices::Sound(const std::string& name) {
    if (Installed().PlayUISound) {
        Installed().PlayUISound(name);
        return;
    }
    SoundManager::Instance().PlaySound(name, false, false);
}

void DataServices::GuideWindow(int32_t guideRowId) {
    if (Installed().ShowGuideWindow) {
        Installed().ShowGuideWindow(guideRowId);
        return;
    }
    engine::Fire(WindowManager::Instance().OpenWindow(kGuideWindowId, engine::MakeArgs(guideRowId)));
}

void DataServices::Pause() {
    // No count is kept: two pauses in a row reach the slot as two calls, so any nesting is up to
    // the installed function.
    if (Installed().PauseBattle) {
        Installed().PauseBattle();
        return;
    }
    BaseLib::Logger::LogError("DataServices: the battle run is not installed; nothing is paused");
}

void DataServices::Resume() {
    if (Installed().ResumeBattle) {
        Installed().ResumeBattle();
        return;
    }
    BaseLib::Logger::LogError("DataServices: the battle run is not installed; nothing is resumed");
}

}  // namespace Hotfix
