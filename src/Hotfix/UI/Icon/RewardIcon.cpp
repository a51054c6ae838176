/*
 * Builds a reward icon from its layout, writes the count at once and puts the picture in when its
 * sprite load completes. AddIcon packs the item id and the count in the order in which Refresh
 * unpacks them, and Refresh stores both before it starts RefreshView, which reads them back from
 * the fields.
 */
#include "Hotfix/UI/Icon/RewardIcon.h"

#include <fmt/format.h>

#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/ItemConfig.h"
#include "HotfixFramework/Extensions/UIExtensions.h"

namespace Hotfix {

const ViewBind<RewardIcon> RewardIcon::kBindings[4] = {
    {"content", &RewardIcon::_content},
    {"content/spine", &RewardIcon::_spine},
    {"content/canvas/icon", &RewardIcon::_icon},
    {"content/canvas/num", &RewardIcon::_num},
};

std::unique_ptr<RewardIcon> RewardIcon::Create() {
    engine::GameObject* go = BaseLib::ResourceManager::ConstructUISync(kLayout);
    if (!go) return nullptr;
    auto icon = std::make_unique<RewardIcon>();
    if (!icon->SetDisplayObject(go)) {
        // The layout object already exists at this point, so a failed attach has to hand it back
        // here before the icon is dropped.
        BaseLib::ResourceManager::CollectObj(go, false);
        return nullptr;
    }
    return icon;
}

std::unique_ptr<RewardIcon> RewardIcon::AddIcon(engine::RectTransform* parent, int32_t itemId, int32_t count) {
    std::unique_ptr<RewardIcon> icon = Create();
    if (!icon) return nullptr;
    icon->SetParent(parent);
    icon->Show(engine::MakeArgs(itemId, count));
    return icon;
}

void RewardIcon::ParseComponent() { Bind(*this, kBindings); }

void RewardIcon::Refresh(const engine::Args& arg) {
    const int32_t* id = engine::ArgPtr<int32_t>(arg, 0);
    const int32_t* num = engine::ArgPtr<int32_t>(arg, 1);
    // Both arguments are tested before either is stored, so a bad call cannot pair a new id with
    // the old count.
    if (!id || !num) {
        BaseLib::Logger::LogError("RewardIcon.Refresh() => expected an item id and a count (two int32), got " +
                                  std::to_string(arg.size()) + " arguments; the icon is left as it was");
        return;
    }
    _itemId = *id;
    _itemNum = *num;
    engine::Fire(RefreshView());
}

engine::Task<> RewardIcon::RefreshView() {
    const ItemDef* def = ItemConfig::Get(_itemId);
    if (!def) co_return;
    SetNum(_itemNum);
    // The coroutine may resume after the icon is gone, so the life token and the image reference
    // are copied into locals first. Past the co_await only these locals are used, never a member.
    const std::weak_ptr<void> alive = Alive();
    engine::Ref<engine::Image> image = _icon;
    std::shared_ptr<const engine::Sprite> sprite = co_await BaseLib::SpriteAtlasMgr::Instance().LoadSprite("Icon", def->Icon);
    if (alive.expired() || !image) co_return;
    image->SetSprite(sprite);
}

void RewardIcon::SetNum(int32_t value) {
    if (_num) _num->SetText(fmt::format("{}", value));
}

void RewardIcon::SetNumActive(bool active) {
    if (_num) _num->gameObject()->SetActive(active);
}

void RewardIcon::HideSpine() {
    if (_spine) _spine->SetActive(false);
}

void RewardIcon::SetGray(bool gray) { UIExtensions::SetGray(DisplayObject(), gray); }

void RewardIcon::SetPosition(engine::Vector2 position) {
    if (engine::RectTransform* rect = RootRect()) rect->SetAnchoredPosition(position);
}

}  // namespace Hotfix
