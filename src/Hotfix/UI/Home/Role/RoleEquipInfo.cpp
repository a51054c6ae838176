/*
 * Fills one block of the compare dialog and decides which of its three value labels is seen.
 * Refresh takes the two ids and starts UpdateView, which writes texts and marks at once and then
 * waits for the sprites and the bonus nodes. Colours, value format and bonus rows come from
 * RoleEquipDialog's static helpers, so both dialogs write them alike.
 */
#include "Hotfix/UI/Home/Role/RoleEquipInfo.h"

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/RoleEquipCategoryConfig.h"
#include "Hotfix/Config/RoleEquipConfig.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "Hotfix/UI/Common/SpriteInto.h"
#include "Hotfix/UI/Home/Role/RoleEquipDialog.h"

namespace Hotfix {

const ViewBind<RoleEquipInfo> RoleEquipInfo::kBindings[13] = {
    {"frame", &RoleEquipInfo::_frame},
    {"frame/icon", &RoleEquipInfo::_icon},
    {"name", &RoleEquipInfo::_name},
    {"attr/attrName", &RoleEquipInfo::_attrName},
    {"attr/attrValue", &RoleEquipInfo::_attrValue},
    {"attr/down", &RoleEquipInfo::_down},
    {"attr/down/downValue", &RoleEquipInfo::_downValue},
    {"attr/up", &RoleEquipInfo::_up},
    {"attr/up/upValue", &RoleEquipInfo::_upValue},
    {"skills/skill1", &RoleEquipInfo::_skill1},
    {"skills/skill2", &RoleEquipInfo::_skill2},
    {"skills/skill3", &RoleEquipInfo::_skill3},
    {"skills/skill4", &RoleEquipInfo::_skill4},
};

void RoleEquipInfo::ParseComponent() { Bind(*this, kBindings); }

void RoleEquipInfo::Refresh(const engine::Args& arg) {
    _equipId = engine::ArgAt<int32_t>(arg, 0, 0);
    // Without a second argument the piece is compared with itself, which means no mark at all.
    _slotEquipId = engine::ArgAt<int32_t>(arg, 1, _equipId);
    engine::Fire(UpdateView());
}

engine::Task<> RoleEquipInfo::UpdateView() {
    const std::weak_ptr<void> alive = Alive();
    // Numbers this fill so that an older one, still waiting for a sprite when the block is shown
    // again, stops instead of drawing its picture over the new piece.
    const uint32_t fill = ++m_fill;
    const RoleEquipDef* def = RoleEquipConfig::Get(_equipId);
    const RoleEquipCategoryDef* cfg = def ? RoleEquipCategoryConfig::Get(def->Category) : nullptr;
    if (!def || !cfg) {
        BaseLib::Logger::LogError("RoleEquipInfo.UpdateView() => the piece " + std::to_string(_equipId) +
                                  " lacks its equipment or category row");
        co_return;
    }
    const int32_t quality = def->Quality;
    const int32_t category = def->Category;
    const std::string icon = cfg->Icon;
    if (_name) _name->SetText(RoleEquipDialog::NameText(quality, cfg->Name));
    // The level belongs to the slot, not the piece, so both values below are taken at the same
    // level and differ only by the piece.
    const int32_t level = RoleModel::Instance().GetSlotLevel(cfg->SlotIdx);
    const float v = RoleModel::GetAttributeValue(_equipId, level);
    const std::string text = RoleEquipDialog::ValueText(v);
    // All three labels get the same text, the piece's full value and not the difference, because
    // only one of them is to be seen at a time.
    for (auto* label : {&_attrValue, &_upValue, &_downValue})
        if (*label) (*label)->SetText(text);
    if (_attrName) _attrName->SetText(RoleEquipDialog::GetAttrName(def->AttrKey));
    bool up = false;
    bool down = false;
    if (_equipId != _slotEquipId) {
        // The raw values are compared, whatever attribute each piece raises.
        const float w = RoleModel::GetAttributeValue(_slotEquipId, level);
        // With 120 against a worn 100, up is set: the up node shows 120 and the plain label is
        // hidden. Equal values set neither, and the plain label stays.
        up = w < v;
        down = w > v;
    }
    if (_up) _up->SetActive(up);
    if (_down) _down->SetActive(down);
    if (_attrValue) _attrValue->gameObject()->SetActive(!up && !down);
    co_await SpriteInto(_frame, RoleEquipDialog::kAtlas, RoleEquipDialog::FrameSprite(quality), false, alive);
    if (alive.expired() || fill != m_fill) co_return;
    co_await SpriteInto(_icon, RoleEquipDialog::kAtlas, icon, true, alive);
    if (alive.expired() || fill != m_fill) co_return;
    // A named array: temporaries in a suspended call's arguments do not outlive the suspension safely.
    const std::array<engine::Ref<engine::GameObject>, 4> nodes{_skill1, _skill2, _skill3, _skill4};
    // Uses the category id kept from before the waits, as cfg may be out of date by now.
    engine::Task<> skills = RoleEquipDialog::UpdateSkill(nodes, RoleEquipCategoryConfig::Get(category), quality, alive);
    co_await skills;
}

}  // namespace Hotfix
