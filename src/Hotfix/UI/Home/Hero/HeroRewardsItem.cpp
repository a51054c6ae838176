/*
 * Fills one reward card from an item whose CId is read as a hero id. Refresh starts the fill and
 * then asks for the low top bar layer through the shared hook. UpdateView writes name and count at
 * once and loads the figure before the frame, so the frame waits for the figure.
 */
#include "Hotfix/UI/Home/Hero/HeroRewardsItem.h"

#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/HeroConfig.h"
#include "Hotfix/UI/Common/SpriteInto.h"

namespace Hotfix {

const ViewBind<HeroRewardsItem> HeroRewardsItem::kBindings[4] = {
    {"frame", &HeroRewardsItem::_frame},
    {"spine", &HeroRewardsItem::_spine},
    {"name", &HeroRewardsItem::_name},
    {"num", &HeroRewardsItem::_num},
};

// One function object shared by all cards, created at the first call and empty until someone
// assigns to the returned reference.
std::function<void(bool)>& HeroRewardsItem::TopLayerHook() {
    static std::function<void(bool)> hook;
    return hook;
}

void HeroRewardsItem::ParseComponent() { Bind(*this, kBindings); }

void HeroRewardsItem::Refresh(const engine::Args& arg) {
    const ItemData* item = engine::ArgPtr<ItemData>(arg, 0);
    if (!item) {
        BaseLib::Logger::LogError("HeroRewardsItem.Refresh() => expected one ItemData; the card is left as it was");
        return;
    }
    engine::Fire(UpdateView(*item));
    if (TopLayerHook())
        TopLayerHook()(false);
    else
        BaseLib::Logger::Log("HeroRewardsItem: no home window answers the top bar's layer; it stays as it is");
}

// Takes the item by value so that the coroutine keeps its own copy; the caller's argument may be
// gone when a load resumes it.
engine::Task<> HeroRewardsItem::UpdateView(ItemData itemData) {
    const std::weak_ptr<void> alive = Alive();
    const HeroDef* def = HeroConfig::Get(itemData.CId);
    if (!def) co_return;  // not a hero: the card stays as the template left it
    const int32_t quality = def->Quality;
    if (_name) _name->SetText(def->Name);
    // A count of 1 leaves the text empty, while 5 shows "x5".
    if (_num) _num->SetText(itemData.Num < 2 ? "" : "x" + std::to_string(itemData.Num));
    if (_spine) {
        co_await BaseLib::UIExtensions::AddHeroSpine(_spine.Get(), itemData.CId);
        if (alive.expired()) co_return;
    }
    co_await SpriteInto(_frame, "Hero", "UI_pt_card" + std::to_string(quality), false, alive);
}

}  // namespace Hotfix
