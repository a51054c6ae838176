// The two start boosters of the preparation dialog: the attack door (item 21) and double
// experience (item 22), each a toggle with its count, a green mark while the player holds one, and
// an info button; and the detail panel that names a booster and sells one for 50 gems or a
// rewarded advertisement. Bound to the dialog's child "SafeArea/BoosterItemView".
//
// What callers rely on:
// - The toggles are a view of the battle run's choice (GameModel::AddBoosterItem /
//   RemoveBoosterItem): choosing needs one in stock (without one the tap opens the panel instead).
//   Every show starts with both not chosen, and withdraws both from the run, so the next battle
//   spends exactly what the player sees chosen.
// - A purchase moves items only when it is paid: fewer than 50 gems is the tip "Not enough items"
//   and nothing else; a failed advertisement grants nothing, a watched one grants its booster even
//   when the dialog closed meanwhile (and redraws only a view still shown). A bought booster is not
//   chosen.
// - No timers, no observed events.
// Main thread only.
#pragma once

#include <cstdint>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"

namespace Hotfix {

class BoosterItemView : public UIBaseView {
public:
    static constexpr const char* kLayout = "Main/StartPrepareDialog_BoosterItemView";
    static constexpr int32_t Cost = 50;
    static constexpr int32_t kDoorItem = 21;
    static constexpr int32_t kCdItem = 22;
    static constexpr const char* kNoGemsTip = "Not enough items";

    BoosterItemView() : UIBaseView(kLayout) {}

    static const ViewBind<BoosterItemView> kBindings[19];

    void Refresh(const engine::Args& arg) override;
    void ShowBoosterDetail(int32_t id);
    void HideDetailView();
    void UpdateItems();
    void UpdateView();

    void OnDoorClick();
    void OnCdClick();
    void OnCoinClick();
    void OnAdsClick();

    int32_t DetailId() const { return _detailId; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void OnToggle(int32_t id, const engine::Ref<engine::GameObject>& select, const engine::Ref<engine::GameObject>& box);
    void Bought();

    engine::Ref<engine::Button> _btnDoor;
    engine::Ref<engine::GameObject> _doorBox;
    engine::Ref<engine::GameObject> _doorSelect;
    engine::Ref<engine::Button> _btnDoorInfo;
    engine::Ref<engine::GameObject> _doorGreen;
    engine::Ref<engine::TextGraphic> _doorNum;
    engine::Ref<engine::Button> _btnCd;
    engine::Ref<engine::GameObject> _cdBox;
    engine::Ref<engine::GameObject> _cdSelect;
    engine::Ref<engine::Button> _btnCdInfo;
    engine::Ref<engine::GameObject> _cdGreen;
    engine::Ref<engine::TextGraphic> _cdNum;
    engine::Ref<engine::GameObject> _boosterDetail;
    engine::Ref<engine::TextGraphic> _name;
    engine::Ref<engine::TextGraphic> _desc;
    engine::Ref<engine::Button> _btnAds;
    engine::Ref<engine::Button> _btnCoin;
    engine::Ref<engine::TextGraphic> _cost;
    engine::Ref<engine::Button> _btnClose;
    int32_t _detailId = 0;
};

}  // namespace Hotfix
