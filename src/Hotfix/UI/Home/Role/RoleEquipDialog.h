// The slot dialog of the role screen: the piece worn in one slot with its quality colour,
// description and attribute value now and at the next level, the four quality bonuses of its
// category, and the slot's level-up for the slot's material item (31 to 34). It also holds the
// texts both role equipment dialogs write (colours, names, values, bonus rows).
//
// What callers rely on:
// - Launched with [slot index]; rebuilt after its own level-up. It observes no event.
// - The level-up is guarded here: short of material the tip "Not enough Materials" shows and
//   nothing changes (the grey button and the red count say it too). A slot at level 0 costs
//   nothing and rises without material. There is no level cap.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/Routines/Task.h"

namespace engine {
class SkeletonAnimation;
}

namespace Hotfix {

struct RoleEquipCategoryDef;

class RoleEquipDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Role/RoleEquipDialog";
    static constexpr const char* kAtlas = "Role";
    static constexpr const char* kShortTip = "Not enough Materials";

    RoleEquipDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<RoleEquipDialog> kBindings[19];

    // ---- the texts of both dialogs ----
    static std::string GetColor(int32_t quality);
    static std::string GetAttrName(const std::string& attrKey);
    static std::string SlotName(int32_t slot);
    // Above 1000: the integer part in the short number form; else three significant digits.
    static std::string ValueText(float value);
    static std::string NameText(int32_t quality, const std::string& categoryName);
    static std::string FrameSprite(int32_t quality) { return "UI_zb_card" + std::to_string(quality - 1); }
    // "{own}/{cost}", the own count in red while short.
    static std::string CostText(int32_t own, int32_t cost);
    // Bonus n (1..4) is open from quality n + 2.
    static bool BonusLocked(int32_t bonus, int32_t quality) { return quality < bonus + 2; }
    // Fills the four bonus nodes ("lock", "icon", "name", "value" beneath each) for a piece of
    // `quality` of the category.
    static engine::Task<> UpdateSkill(std::array<engine::Ref<engine::GameObject>, 4> nodes, const RoleEquipCategoryDef* cfg,
                                      int32_t quality, std::weak_ptr<void> alive);

    // Arguments: boxed int32_t slot index.
    void Refresh(const engine::Args& arg) override;
    engine::Task<> UpdateView();
    void OnLevelUpClick();
    int32_t SlotIdx() const { return _slotIdx; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Ref<engine::TextGraphic> _slotName;
    engine::Ref<engine::TextGraphic> _level;
    engine::Ref<engine::Image> _costIcon;
    engine::Ref<engine::TextGraphic> _costValue;
    engine::Ref<engine::Button> _btnLevelUp;
    engine::Ref<engine::Image> _frame;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::GameObject> _levelupSp;
    engine::Ref<engine::TextGraphic> _name;
    engine::Ref<engine::TextGraphic> _attrName;
    engine::Ref<engine::TextGraphic> _attrValue1;
    engine::Ref<engine::TextGraphic> _attrValue2;
    engine::Ref<engine::GameObject> _zhanli;
    engine::Ref<engine::TextGraphic> _desc;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::GameObject> _skill1;
    engine::Ref<engine::GameObject> _skill2;
    engine::Ref<engine::GameObject> _skill3;
    engine::Ref<engine::GameObject> _skill4;
    int32_t _slotIdx = 0;
    engine::Ref<engine::SkeletonAnimation> _levelSp;
    engine::Ref<engine::SkeletonAnimation> _powerSp;
    uint32_t m_fill = 0;
};

}  // namespace Hotfix
