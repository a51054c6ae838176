/*
 * Shows one slot's piece and pays for its level-up. Refresh stores the slot and starts UpdateView,
 * a coroutine that writes the texts and loads the sprites one after another, ending with
 * UpdateSkill for the bonus nodes. OnLevelUpClick changes the slot through RoleModel and starts
 * UpdateView again, so two fills can overlap; m_fill lets the newer one win. The static text
 * helpers and UpdateSkill keep no dialog state, which is why RoleEquipInfo can use them too.
 */
#include "Hotfix/UI/Home/Role/RoleEquipDialog.h"

#include <fmt/format.h>

#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/Logger.h"
#include "Game/Common/BattleUtil.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Config/RoleEquipCategoryConfig.h"
#include "Hotfix/Config/RoleEquipConfig.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Common/SpriteInto.h"
#include "Hotfix/Utils/UIUtils.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"
#include "engine/UI/TextGraphic.h"

namespace Hotfix {

const ViewBind<RoleEquipDialog> RoleEquipDialog::kBindings[19] = {
    {"SafeArea/Content/slotName", &RoleEquipDialog::_slotName},
    {"SafeArea/Content/level", &RoleEquipDialog::_level},
    {"SafeArea/Content/levelUp/costIcon", &RoleEquipDialog::_costIcon},
    {"SafeArea/Content/levelUp/costValue", &RoleEquipDialog::_costValue},
    {"SafeArea/Content/levelUp/btnLevelUp", &RoleEquipDialog::_btnLevelUp},
    {"SafeArea/Content/frame", &RoleEquipDialog::_frame},
    {"SafeArea/Content/frame/icon", &RoleEquipDialog::_icon},
    {"SafeArea/Content/frame/levelupSp", &RoleEquipDialog::_levelupSp},
    {"SafeArea/Content/name", &RoleEquipDialog::_name},
    {"SafeArea/Content/attr/attrName", &RoleEquipDialog::_attrName},
    {"SafeArea/Content/attr/attrValue1", &RoleEquipDialog::_attrValue1},
    {"SafeArea/Content/attr/attrValue2", &RoleEquipDialog::_attrValue2},
    {"SafeArea/Content/attr/zhanli", &RoleEquipDialog::_zhanli},
    {"SafeArea/Content/desc", &RoleEquipDialog::_desc},
    {"SafeArea/Content/btnClose", &RoleEquipDialog::_btnClose},
    {"SafeArea/Content/skills/skill1", &RoleEquipDialog::_skill1},
    {"SafeArea/Content/skills/skill2", &RoleEquipDialog::_skill2},
    {"SafeArea/Content/skills/skill3", &RoleEquipDialog::_skill3},
    {"SafeArea/Content/skills/skill4", &RoleEquipDialog::_skill4},
};

namespace {

constexpr engine::Color kLockedGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// Null if the node, the named child or the component is absent, so a layout lacking one part only
// loses that part.
template <class T>
T* Under(engine::GameObject* node, const char* name) {
    if (!node) return nullptr;
    engine::Transform* t = BaseLib::UIExtensions::GetChildByName(node->transform(), name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

engine::GameObject* UnderObject(engine::GameObject* node, const char* name) {
    if (!node) return nullptr;
    engine::Transform* t = BaseLib::UIExtensions::GetChildByName(node->transform(), name);
    return t ? t->gameObject() : nullptr;
}

// Points into a category row and owns nothing, so the row must outlive it. UpdateSkill points it
// at its own copy of the row, which stays alive across the waits.
struct BonusFields {
    const std::string* icon;
    const std::optional<std::vector<std::string>>* tip;
};

// Any n outside 1 to 3 yields the fourth bonus; UpdateSkill passes only 1 to 4.
BonusFields BonusOf(const RoleEquipCategoryDef& c, int32_t n) {
    switch (n) {
        case 1: return {&c.AdditionIcon1, &c.AdditionTip1};
        case 2: return {&c.AdditionIcon2, &c.AdditionTip2};
        case 3: return {&c.AdditionIcon3, &c.AdditionTip3};
        default: return {&c.AdditionIcon4, &c.AdditionTip4};
    }
}

}  // namespace

// Qualities 1 to 5 have their own colour; everything else, 0 and 6 included, takes the last one.
std::string RoleEquipDialog::GetColor(int32_t quality) {
    switch (quality) {
        case 1: return "#ffffffff";
        case 2: return "#c9ea45";
        case 3: return "#89e8ff";
        case 4: return "#ee7ffaff";
        case 5: return "#ffec5e";
        default: return "#f76656ff";
    }
}

std::string RoleEquipDialog::GetAttrName(const std::string& attrKey) {
    switch (Game::BattleUtil::GetAttributeType(attrKey)) {
        case Game::AttributeType::Attack: return "ATK";
        case Game::AttributeType::AttackSpeedRate: return "SPD";
        default: return "未识别";
    }
}

std::string RoleEquipDialog::SlotName(int32_t slot) {
    switch (slot) {
        case 0: return "Weapon";
        case 1: return "Helmet";
        case 2: return "Armor";
        default: return "Accessory";
    }
}

std::string RoleEquipDialog::ValueText(float value) {
    // The comparison is strict and the cast cuts the fraction: 1234.9 goes to NormalizeInteger as
    // 1234, while exactly 1000 still goes to FormatG.
    if (value > 1000) return UIUtils::NormalizeInteger(static_cast<int64_t>(value));
    return UIExtensions::FormatG(value, 3);
}

std::string RoleEquipDialog::NameText(int32_t quality, const std::string& categoryName) {
    return "<color=" + GetColor(quality) + ">" + categoryName + "</color>";
}

std::string RoleEquipDialog::CostText(int32_t own, int32_t cost) {
    // Having exactly the cost is enough: 5 of 5 gives a plain "5/5", while 3 of 5 puts the 3 in
    // red. UpdateView's grey button and OnLevelUpClick use the same own < cost test, so keep the
    // three in step.
    return own < cost ? fmt::format("<color=red>{0}</color>/{1}", own, cost) : fmt::format("{0}/{1}", own, cost);
}

// Nodes are filled in turn, each waiting for the previous picture. The nodes come by value and are
// fetched anew in each round, because the view may go away during a load. A null category leaves
// all four untouched.
engine::Task<> RoleEquipDialog::UpdateSkill(std::array<engine::Ref<engine::GameObject>, 4> nodes, const RoleEquipCategoryDef* cfg,
                                             int32_t quality, std::weak_ptr<void> alive) {
    if (!cfg) co_return;
    const RoleEquipCategoryDef row = *cfg;  // a copy: the loads below may outlive a table reload
    for (int32_t n = 1; n <= 4; ++n) {
        engine::GameObject* node = nodes[static_cast<size_t>(n - 1)].Get();
        if (!node) continue;
        // At quality 4, bonuses 1 and 2 are open (they need 3 and 4), while 3 and 4 are locked
        // (they need 5 and 6).
        const bool locked = BonusLocked(n, quality);
        const BonusFields bonus = BonusOf(row, n);
        if (engine::GameObject* lock = UnderObject(node, "lock")) lock->SetActive(locked);
        // Entry 0 of the tip is the name and entry 1 the value. A missing or short tip blanks the
        // text, so nothing from an earlier piece stays behind.
        const std::vector<std::string> tip = *bonus.tip ? **bonus.tip : std::vector<std::string>{};
        for (const auto& [name, index] : {std::pair{"name", size_t{0}}, std::pair{"value", size_t{1}}}) {
            if (auto* text = Under<engine::TextGraphic>(node, name)) {
                text->SetText(index < tip.size() ? tip[index] : "");
                text->SetColor(locked ? kLockedGrey : kWhite);
            }
        }
        auto* image = Under<engine::Image>(node, "icon");
        // Lock and texts are already written here, so a node without a picture still shows its
        // state and the loop goes on to the next one.
        if (!image) continue;
        image->gameObject()->SetActive(!locked);
        co_await SpriteInto(engine::Ref<engine::Image>(image), kAtlas, *bonus.icon, true, alive);
        // Once the owning view is gone, the remaining nodes must not be touched.
        if (alive.expired()) co_return;
    }
}

void RoleEquipDialog::ParseComponent() { Bind(*this, kBindings); }

void RoleEquipDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { CloseAlert(); });
    ListenButton(_btnLevelUp.Get(), [this] { OnLevelUpClick(); });
    // Looked up once and kept: Refresh hides both effects and OnLevelUpClick plays them. Either
    // may be null when the layout has none.
    if (_levelupSp) _levelSp = engine::Ref<engine::SkeletonAnimation>(_levelupSp->GetComponentInChildren<engine::SkeletonAnimation>(true));
    if (_zhanli) _powerSp = engine::Ref<engine::SkeletonAnimation>(_zhanli->GetComponentInChildren<engine::SkeletonAnimation>(true));
}

void RoleEquipDialog::Refresh(const engine::Args& arg) {
    _slotIdx = engine::ArgAt<int32_t>(arg, 0, 0);
    engine::Fire(UpdateView());
    // The effects show only after a level-up in the open dialog.
    for (engine::SkeletonAnimation* sp : {_levelSp.Get(), _powerSp.Get()})
        if (sp) sp->gameObject()->SetActive(false);
}

engine::Task<> RoleEquipDialog::UpdateView() {
    const std::weak_ptr<void> alive = Alive();
    // Each fill takes a new number and compares it after its own waits. If a level-up starts fill
    // 2 while fill 1 waits for a sprite, fill 1 wakes, finds m_fill at 2 and stops, so it cannot
    // write older values over newer ones. The alive test must come first, since m_fill is a member
    // of the view.
    const uint32_t fill = ++m_fill;
    RoleModel& role = RoleModel::Instance();
    const int32_t slot = _slotIdx;
    const int32_t level = role.GetSlotLevel(slot);
    if (_level) _level->SetText("Lv." + std::to_string(level));
    const int32_t item = RoleModel::GetItemClip(slot);
    const int32_t cost = RoleModel::GetLevelUpCost(level);
    const int32_t own = ItemModel::Instance().GetItemNum(item);
    if (_costValue) _costValue->SetText(CostText(own, cost));
    if (_btnLevelUp) UIExtensions::SetGray(_btnLevelUp->gameObject(), own < cost);
    if (_slotName) _slotName->SetText(SlotName(slot));
    // Without an item row only the cost icon is left out; the rest of the dialog is still filled.
    if (const ItemDef* itemRow = ItemConfig::Get(item)) {
        co_await SpriteInto(_costIcon, "Icon", itemRow->Icon, true, alive);
        if (alive.expired() || fill != m_fill) co_return;
    }
    // The piece is read after the wait above, so its row pointers are not held across that load.
    const int32_t id = role.GetSlotEquip(slot);
    const RoleEquipDef* def = RoleEquipConfig::Get(id);
    const RoleEquipCategoryDef* cfg = def ? RoleEquipCategoryConfig::Get(def->Category) : nullptr;
    // Level, cost and slot name are already up to date at this point; the piece's own fields keep
    // what they showed before.
    if (!def || !cfg) {
        BaseLib::Logger::LogError("RoleEquipDialog.UpdateView() => the piece " + std::to_string(id) + " of slot " +
                                  std::to_string(slot) + " lacks its equipment or category row");
        co_return;
    }
    const int32_t quality = def->Quality;
    if (_name) _name->SetText(NameText(quality, cfg->Name));
    if (_desc) _desc->SetText(cfg->Desc);
    if (_attrValue1) _attrValue1->SetText(ValueText(RoleModel::GetAttributeValue(id, level)));
    if (_attrValue2) _attrValue2->SetText(ValueText(RoleModel::GetAttributeValue(id, level + 1)));
    if (_attrName) _attrName->SetText(GetAttrName(def->AttrKey));
    // Icon and category are copied out because def and cfg are not used past the next wait, during
    // which the tables may be reloaded.
    const std::string icon = cfg->Icon;
    const int32_t category = def->Category;
    co_await SpriteInto(_frame, kAtlas, FrameSprite(quality), false, alive);
    if (alive.expired() || fill != m_fill) co_return;
    co_await SpriteInto(_icon, kAtlas, icon, true, alive);
    if (alive.expired() || fill != m_fill) co_return;
    // A named array: temporaries in a suspended call's arguments do not outlive the suspension safely.
    const std::array<engine::Ref<engine::GameObject>, 4> nodes{_skill1, _skill2, _skill3, _skill4};
    // The category row is looked up again by its id after the loads; if it is gone by now,
    // UpdateSkill returns without touching the nodes.
    engine::Task<> skills = UpdateSkill(nodes, RoleEquipCategoryConfig::Get(category), quality, alive);
    co_await skills;
}

void RoleEquipDialog::OnLevelUpClick() {
    RoleModel& role = RoleModel::Instance();
    // Level, cost and stock are read afresh at the tap rather than taken from the labels. With a
    // cost of 0 and a stock of 0 the test 0 < 0 fails, so the level-up goes ahead.
    const int32_t level = role.GetSlotLevel(_slotIdx);
    const int32_t item = RoleModel::GetItemClip(_slotIdx);
    const int32_t cost = RoleModel::GetLevelUpCost(level);
    if (ItemModel::Instance().GetItemNum(item) < cost) {
        TipWindow::AddTips(kShortTip);
        return;
    }
    // A refusal by the model ends here, with no redraw, effect or sound.
    if (!role.SlotLevelUp(_slotIdx, item, cost)) return;
    // Must follow SlotLevelUp, because UpdateView reads the new level and the remaining stock from
    // the models.
    engine::Fire(UpdateView());
    for (auto [sp, anim] : {std::pair{_levelSp.Get(), "finger_fx_lv3"}, std::pair{_powerSp.Get(), "idle"}}) {
        if (!sp) continue;
        // Clearing the tracks first makes the effect start from the beginning when level-ups
        // follow quickly; each animation plays once, without looping.
        sp->State()->ClearTracks();
        sp->gameObject()->SetActive(true);
        sp->State()->SetAnimation(0, anim, false);
    }
    SoundManager::Instance().PlaySound("ui/tower_levelup", false, false);
}

}  // namespace Hotfix
