/*
 * Draws the win streak from the saved user data and opens its explanation from the info button.
 * Each Refresh starts UpdateView, which sets the bar and its text at once and the glow, locks and
 * name after the picture has loaded.
 */
#include "Hotfix/UI/Home/Main/ComboView.h"

#include <algorithm>
#include <memory>

#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Common/SpriteInto.h"
#include "Hotfix/UI/Home/Main/ComboDetailDialog.h"
#include "engine/Animation/Animator.h"

namespace Hotfix {

const ViewBind<ComboView> ComboView::kBindings[8] = {
    {"btnInfo", &ComboView::_btnInfo},
    {"spine_light", &ComboView::_spine_light},
    {"progress/progressBar", &ComboView::_progressBar},
    {"progress/progressText", &ComboView::_progressText},
    {"comboLock1", &ComboView::_comboLock1},
    {"comboLock2", &ComboView::_comboLock2},
    {"icon", &ComboView::_icon},
    {"name", &ComboView::_name},
};

std::string ComboView::ComboName(int32_t combo) {
    switch (combo) {
        case 1: return "Common";
        case 2: return "Rare";
        case 3: return "Legendary";
        default: return "";
    }
}

void ComboView::ParseComponent() { Bind(*this, kBindings); }

void ComboView::ParseComponentExt() {
    ListenButton(_btnInfo.Get(), [] { AlertDialogView::Launch(std::make_shared<ComboDetailDialog>(), {}); });
}

void ComboView::Refresh(const engine::Args& arg) {
    (void)arg;
    engine::Fire(UpdateView());
}

engine::Task<> ComboView::UpdateView() {
    const std::weak_ptr<void> alive = Alive();
    // Without user data the streak is drawn as 0.
    const UserData* user = LocalDataManager::Instance().UserData;
    const int32_t c = user ? user->comboTimes : 0;
    // A streak of 2 fills two thirds; the clamp keeps a saved 5 at full, though the text still
    // reads "5/3".
    if (_progressBar) _progressBar->SetFillAmount(std::clamp(static_cast<float>(c) / kMaxCombo, 0.0f, 1.0f));
    if (_progressText) _progressText->SetText(std::to_string(c) + "/3");
    // A false result ends the draw here, before the lines below use the view again.
    if (!co_await SpriteInto(_icon, "Main", "UI_main2_gashapon" + std::to_string(c), false, alive)) co_return;
    if (engine::Animator* animator = FindOnSelf<engine::Animator>()) animator->SetEnabled(c > 0);
    ShowElement(_spine_light, c > 0);
    // Top level 7 still shows both locks; 8 removes them.
    const bool locked = MapModel::Instance().GetTopLevel() < kCountingLevel;
    ShowElement(_comboLock1, locked);
    ShowElement(_comboLock2, locked);
    if (_name) _name->SetText(ComboName(c));
}

}  // namespace Hotfix
