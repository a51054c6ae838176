/*
 * Fills one card from its skill row and handles the tap on it. Refresh stores the row and the two
 * flags, then starts the coroutine UpdateView, which sets texts and marks at once and loads the
 * sprites one after another, so a card fills in over several frames. UpdateStars reads the skills
 * already taken from the rogue model, the same model that OnRogueChooseClick later adds the chosen
 * card to.
 */
#include "Hotfix/UI/Game/RogueItem.h"

#include <memory>
#include <string>

#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/RougeSkillConfig.h"
#include "Hotfix/Data/Rogue/Model/RogueModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "engine/UI/Image.h"

namespace Hotfix {

const ViewBind<RogueItem> RogueItem::kBindings[20] = {
    {"btnChoose", &RogueItem::_btnChoose},
    {"btnChoose/recommendBg", &RogueItem::_recommendBg},
    {"btnChoose/frame1", &RogueItem::_frame1},
    {"btnChoose/frame2", &RogueItem::_frame2},
    {"btnChoose/frame3", &RogueItem::_frame3},
    {"btnChoose/frame4", &RogueItem::_frame4},
    {"btnChoose/frame5", &RogueItem::_frame5},
    {"btnChoose/redTitle", &RogueItem::_redTitle},
    {"btnChoose/desc", &RogueItem::_desc},
    {"btnChoose/desc_title", &RogueItem::_desc_title},
    {"btnChoose/icon_frame", &RogueItem::_icon_frame},
    {"btnChoose/icon", &RogueItem::_icon},
    {"btnChoose/corner", &RogueItem::_corner},
    {"btnChoose/star", &RogueItem::_star},
    {"btnChoose/star/star1", &RogueItem::_star1},
    {"btnChoose/star/star2", &RogueItem::_star2},
    {"btnChoose/star/star3", &RogueItem::_star3},
    {"btnChoose/effect/RogChooseEffect_purple", &RogueItem::_rogChooseEffect_purple},
    {"btnChoose/effect/RogChooseEffect_red", &RogueItem::_rogChooseEffect_red},
    {"btnChoose/recommend", &RogueItem::_recommend},
};

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
void SetActive(const engine::Ref<engine::Image>& image, bool active) {
    if (image) image->gameObject()->SetActive(active);
}

}  // namespace

// The sprite numbers do not follow the background: 3 uses the base5 and frame5 set and is the only
// one with the red title, while 4 uses base4 and frame4. The names therefore cannot be computed as
// background plus one.
RogueItem::Rarity RogueItem::RarityOf(int32_t background) {
    switch (background) {
        case 0: return {"ROG_base1_2", "ROG_base1_1", "ROG_base1_3", "ROG_frame1", false};
        case 1: return {"ROG_base2_2", "ROG_base2_1", "ROG_base2_3", "ROG_frame2", false};
        case 2: return {"ROG_base3_2", "ROG_base3_1", "ROG_base3_3", "ROG_frame3", false};
        case 3: return {"ROG_base5_2", "ROG_base5_1", "ROG_base5_3", "ROG_frame5", true};
        case 4: return {"ROG_base4_2", "ROG_base4_1", "ROG_base4_3", "ROG_frame4", false};
        default: return {"", "", "", "", false};
    }
}

void RogueItem::ParseComponent() { Bind(*this, kBindings); }

void RogueItem::ParseComponentExt() { ListenButton(_btnChoose.Get(), [this] { OnRogueChooseClick(); }); }

void RogueItem::Refresh(const engine::Args& arg) {
    // The argument is itself a pointer, so both the slot and the pointer in it are checked. The
    // return comes before any field is written, which keeps the row and flags of the earlier card
    // together.
    const RougeSkillDef* const* card = engine::ArgPtr<const RougeSkillDef*>(arg, 0);
    if (!card || !*card) {
        BaseLib::Logger::LogError("RogueItem.Refresh() => expected a card row; the card is left as it was");
        return;
    }
    _rogueData = *card;
    _isLuckyItem = engine::ArgAt<bool>(arg, 1);
    _isRecommend = engine::ArgAt<bool>(arg, 2);
    engine::Fire(UpdateView());
}

engine::Task<> RogueItem::UpdateView() {
    std::weak_ptr<void> alive = Alive();
    // The texts, sprite names and effects of this run come from the row held here, even if
    // _rogueData is replaced during a load; UpdateStars reads the member instead.
    const RougeSkillDef* card = _rogueData;
    if (_desc_title) _desc_title->SetText(card->Name);
    if (_desc) _desc->SetText(card->Desc);
    SetActive(_recommend, _isRecommend);
    SetActive(_recommendBg, _isRecommend);
    BaseLib::SpriteAtlasMgr& atlas = BaseLib::SpriteAtlasMgr::Instance();
    // One after another; each continuation first asks whether the card is still shown.
    auto load = [&](engine::Ref<engine::Image> image, const std::string& name, bool nativeSize) -> engine::Task<bool> {
        std::shared_ptr<const engine::Sprite> sprite = co_await atlas.LoadSprite(kAtlas, name);
        // False tells the caller to return at once without touching a member, since the card is no
        // longer there. The captured locals stay valid because UpdateView awaits this task before
        // it goes on.
        if (alive.expired()) co_return false;
        if (image) {
            image->SetSprite(sprite);
            if (sprite && nativeSize) image->SetNativeSize();
        }
        co_return true;
    };
    if (!co_await load(_icon, card->Icon, true)) co_return;
    if (!co_await load(_corner, card->Corner, true)) co_return;
    UpdateStars();
    // Hidden until the frames are loaded, so a card that is refreshed does not keep the red title
    // of its former row over the new frames.
    SetActive(_redTitle, false);
    const Rarity rarity = RarityOf(card->BackGround);
    // One sprite serves two images here, so the load is written out with its own alive check
    // instead of going through the helper.
    std::shared_ptr<const engine::Sprite> s = co_await atlas.LoadSprite(kAtlas, rarity.frame12);
    if (alive.expired()) co_return;
    if (_frame1) _frame1->SetSprite(s);
    if (_frame2) _frame2->SetSprite(s);
    if (!co_await load(_frame3, rarity.frame3, false)) co_return;
    s = co_await atlas.LoadSprite(kAtlas, rarity.frame45);
    if (alive.expired()) co_return;
    if (_frame4) _frame4->SetSprite(s);
    if (_frame5) _frame5->SetSprite(s);
    if (!co_await load(_icon_frame, rarity.iconFrame, false)) co_return;
    SetActive(_redTitle, rarity.redTitle);
    // The effect follows Quality, not BackGround: 2 and 4 show purple, 3 shows red, and other
    // values show neither.
    SetActive(_rogChooseEffect_purple, card->Quality == 2 || card->Quality == 4);
    SetActive(_rogChooseEffect_red, card->Quality == 3);
}

// Counts the taken cards of the same skill line, plus this one. With two cards of the line in the
// list n becomes 3 and all three stars show; without a rogue model n stays 1. A row whose Skill is
// 0 or less belongs to no line and hides the whole star group. More than three only fills the
// three stars.
void RogueItem::UpdateStars() {
    const RougeSkillDef* card = _rogueData;
    const bool hasLine = card->Skill > 0;
    SetActive(_star, hasLine);
    if (!hasLine) return;
    // The star level the skill has once this card is taken.
    int32_t n = 1;
    if (const RogueModel* rogue = RogueModel::Existing()) {
        for (int32_t id : rogue->GetSelectRogueList()) {
            const RougeSkillDef* row = RougeSkillConfig::Get(id);
            if (row && row->Skill == card->Skill) ++n;
        }
    }
    const engine::Ref<engine::Image>* stars[] = {&_star1, &_star2, &_star3};
    for (int32_t i = 0; i < 3; ++i) {
        const engine::Ref<engine::Image>& star = *stars[i];
        SetActive(star, i < n);
        if (star && i < n) star->SetNativeSize();
    }
}

void RogueItem::OnRogueChooseClick() {
    if (_isLuckyItem || !_rogueData) return;
    // Copies: the dialog may destroy this card while it answers.
    const RougeSkillDef* card = _rogueData;
    const CloseAlert closeAlert = _closeAlert;
    const std::function<void(int32_t)> report = ReportAction;
    // The dialog is asked before anything is selected, so a refusal leaves the model unchanged,
    // with no sound and no report. Without a handler the choice goes through. From here on only
    // the local copies may be used.
    if (closeAlert && !closeAlert(*card)) return;
    if (RogueModel* rogue = RogueModel::Existing()) rogue->SelectRogue(*card, false);
    SoundManager::Instance().PlaySound("ui/rogue_select", false, false);
    if (report) report(card->ID);
}

}  // namespace Hotfix
