// One card of the rogue-choice dialog, on a copy of the dialog's hidden template card: the card's
// name and text, its picture and corner, the stars the skill will have once taken, the rarity
// frames by its background and the recommend mark. A card of the lucky panel only shows itself.
//
// What callers rely on: the choose handler asks the dialog first (SetCloseAlert) and selects the
// card only when the dialog accepts the choice, so a second tap while the dialog closes takes
// nothing; the dialog may destroy this card inside that call, and the handler touches nothing of
// the card afterwards. Sprite loads that finish after the card was hidden or destroyed touch
// nothing. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

struct RougeSkillDef;

class RogueItem : public UIBaseView {
public:
    static constexpr const char* kLayout = "Game/RogueDialog_RogueItem";
    static constexpr const char* kAtlas = "Rogue";

    RogueItem() : UIBaseView(kLayout) {}

    static const ViewBind<RogueItem> kBindings[20];

    bool AutoShow() override { return false; }
    // Arguments: const RougeSkillDef*, bool isLuckyItem, bool isRecommend.
    void Refresh(const engine::Args& arg) override;
    void OnRogueChooseClick();
    // The dialog's answer to a choice: true when it takes it (then the card is selected).
    using CloseAlert = std::function<bool(const RougeSkillDef&)>;
    void SetCloseAlert(CloseAlert closeAlert) { _closeAlert = std::move(closeAlert); }
    std::function<void(int32_t)> ReportAction;

    const RougeSkillDef* Card() const { return _rogueData; }
    bool IsLuckyItem() const { return _isLuckyItem; }
    bool IsRecommend() const { return _isRecommend; }

    // The sprites of the rarity frames by background (frame1/2, frame3, frame4/5, icon frame);
    // empty names outside 0..4.
    struct Rarity {
        const char* frame12;
        const char* frame3;
        const char* frame45;
        const char* iconFrame;
        bool redTitle;
    };
    static Rarity RarityOf(int32_t background);

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Task<> UpdateView();
    void UpdateStars();

    engine::Ref<engine::Button> _btnChoose;
    engine::Ref<engine::GameObject> _recommendBg;
    engine::Ref<engine::Image> _frame1;
    engine::Ref<engine::Image> _frame2;
    engine::Ref<engine::Image> _frame3;
    engine::Ref<engine::Image> _frame4;
    engine::Ref<engine::Image> _frame5;
    engine::Ref<engine::GameObject> _redTitle;
    engine::Ref<engine::TextGraphic> _desc;
    engine::Ref<engine::TextGraphic> _desc_title;
    engine::Ref<engine::Image> _icon_frame;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Image> _corner;
    engine::Ref<engine::GameObject> _star;
    engine::Ref<engine::Image> _star1;
    engine::Ref<engine::Image> _star2;
    engine::Ref<engine::Image> _star3;
    engine::Ref<engine::GameObject> _rogChooseEffect_purple;
    engine::Ref<engine::GameObject> _rogChooseEffect_red;
    engine::Ref<engine::GameObject> _recommend;
    const RougeSkillDef* _rogueData = nullptr;
    bool _isLuckyItem = false;
    bool _isRecommend = false;
    CloseAlert _closeAlert;
};

}  // namespace Hotfix
