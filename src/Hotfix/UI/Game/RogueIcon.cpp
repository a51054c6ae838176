/*
 * Turns a skill key and a count into one icon of the strip. Refresh starts the coroutine
 * UpdateView, which sets the stars at once and then loads the picture and the frame in turn.
 * IconSprite and FrameSprite choose the names without touching an icon, and the sprites come from
 * the atlas that RogueItem names.
 */
#include "Hotfix/UI/Game/RogueIcon.h"

#include <memory>

#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "Hotfix/Config/HeroConfig.h"
#include "Hotfix/Config/RoleEquipCategoryConfig.h"
#include "Hotfix/Config/RoleEquipConfig.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "Hotfix/UI/Game/RogueItem.h"
#include "engine/UI/Image.h"

namespace Hotfix {

const ViewBind<RogueIcon> RogueIcon::kBindings[6] = {
    {"frame", &RogueIcon::_frame},       {"icon", &RogueIcon::_icon},
    {"star", &RogueIcon::_star},         {"star/star1", &RogueIcon::_star1},
    {"star/star2", &RogueIcon::_star2},  {"superStar", &RogueIcon::_superStar},
};

namespace {

constexpr int32_t kRoleKey = 2001;

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

void RogueIcon::ParseComponent() { Bind(*this, kBindings); }

// Keys 2001 to 2003 share one picture, picked by the weapon's skill. With key 2003 and a weapon
// whose category has skill 2002 the result is ROG_16; without a role, weapon or category the skill
// stays 0 and gives ROG_17. An unknown hero key gives an empty name.
std::string RogueIcon::IconSprite(int32_t skillKey) {
    if (skillKey == 2002 || skillKey == 2003) skillKey = kRoleKey;
    if (skillKey != kRoleKey) {
        const HeroDef* hero = HeroConfig::Get(skillKey);
        return hero ? hero->RogueIcon : std::string();
    }
    int32_t skill = 0;
    const RoleModel* role = RoleModel::Existing();
    if (role && role->IsInitialized()) {
        if (const RoleEquipDef* equip = RoleEquipConfig::Get(role->GetSlotEquip(0)))
            if (const RoleEquipCategoryDef* category = RoleEquipCategoryConfig::Get(equip->Category)) skill = category->Skill;
    }
    if (skill == 2001) return "ROG_15";
    if (skill == 2002) return "ROG_16";
    return "ROG_17";
}

const char* RogueIcon::FrameSprite(int32_t count) {
    if (count == 1) return "ROG_frame2";
    if (count == 2) return "ROG_frame3";
    return "ROG_frame5";
}

void RogueIcon::Refresh(const engine::Args& arg) {
    engine::Fire(UpdateView(engine::ArgAt<int32_t>(arg, 0), engine::ArgAt<int32_t>(arg, 1)));
}

engine::Task<> RogueIcon::UpdateView(int32_t key, int32_t count) {
    // Taken before the first await, because the icon may be gone when a load resumes; members are
    // touched only after this token is checked.
    std::weak_ptr<void> alive = Alive();
    SetActive(_star1, count > 0);
    SetActive(_star2, count > 1);
    // _star is the parent of both stars, so at count 3 they are active yet hidden with it, and the
    // super star shows instead.
    SetActive(_star, count < 3);
    SetActive(_superStar, count > 2);
    BaseLib::SpriteAtlasMgr& atlas = BaseLib::SpriteAtlasMgr::Instance();
    std::shared_ptr<const engine::Sprite> icon = co_await atlas.LoadSprite(RogueItem::kAtlas, IconSprite(key));
    if (alive.expired()) co_return;
    if (_icon) {
        _icon->SetSprite(icon);
        if (icon) _icon->SetNativeSize();
    }
    std::shared_ptr<const engine::Sprite> frame = co_await atlas.LoadSprite(RogueItem::kAtlas, FrameSprite(count));
    if (alive.expired()) co_return;
    if (_frame) _frame->SetSprite(frame);
}

}  // namespace Hotfix
