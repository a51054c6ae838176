/*
 * Connects the draw results to their pop-up through a callback in the data services, so its caller
 * needs no dialog class.
 */
#include "Hotfix/UI/Home/Hero/HeroScreens.h"

#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/UI/Home/Hero/HeroRewardsDialog.h"
#include "Hotfix/UI/Home/Main/UnlockPopups.h"

namespace Hotfix {

void HeroScreens::Install() {
    UnlockPopups::Install();
    DataServices::Installed().ShowHeroRewards = [](const std::vector<ItemData>& items) { HeroRewardsDialog::Show(items); };
}

}  // namespace Hotfix
