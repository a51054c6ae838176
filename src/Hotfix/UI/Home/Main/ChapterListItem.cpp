/*
 * Fills one recycled row of the level road and lets its box be claimed. Refresh stores the level
 * id and starts UpdateView, which draws the plain parts at once and the rest after its sprite and
 * hero loads. Because a row can be refilled while a load runs, each draw carries a serial and
 * stops once a newer one has begun. A tap goes through OnRewardClick to the map model, directly or
 * after an advertisement, and the model's change event brings the redraw.
 */
#include "Hotfix/UI/Home/Main/ChapterListItem.h"

#include <string>

#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/Config/ChapterConfig.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Data/Item/Data/ItemKind.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Event/MapEvent.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/UI/Home/Main/ChapterListView.h"
#include "engine/Animation/Animator.h"
#include "engine/UI/Button.h"

namespace Hotfix {

const ViewBind<ChapterListItem> ChapterListItem::kBindings[20] = {
    {"road1", &ChapterListItem::_road1},
    {"road2", &ChapterListItem::_road2},
    {"road3", &ChapterListItem::_road3},
    {"node", &ChapterListItem::_node},
    {"pass", &ChapterListItem::_pass},
    {"pass/pass1", &ChapterListItem::_pass1},
    {"pass/pass2", &ChapterListItem::_pass2},
    {"pass/pass3", &ChapterListItem::_pass3},
    {"current", &ChapterListItem::_current},
    {"btnReward", &ChapterListItem::_btnReward},
    {"btnReward/reward", &ChapterListItem::_reward},
    {"btnReward/reward/currentReward", &ChapterListItem::_currentReward},
    {"btnReward/reward/futureReward", &ChapterListItem::_futureReward},
    {"btnReward/reward/ads", &ChapterListItem::_ads},
    {"btnReward/reward/item", &ChapterListItem::_item},
    {"btnReward/reward/item/icon", &ChapterListItem::_icon},
    {"btnReward/reward/item/num", &ChapterListItem::_num},
    {"btnReward/reward/hero", &ChapterListItem::_hero},
    {"boss", &ChapterListItem::_boss},
    {"level", &ChapterListItem::_level},
};

namespace {

// Box type that is claimed by watching an advertisement; a box with another type is claimed by the
// tap itself.
constexpr int32_t kAdsBox = 1;

// Gives null until the model exists and is initialized, so callers need one check before reading
// levels or box states.
const MapModel* Map() {
    const MapModel* map = MapModel::Existing();
    return map && map->IsInitialized() ? map : nullptr;
}

}  // namespace

void ChapterListItem::ParseComponent() {
    Bind(*this, kBindings);
    if (_btnReward) _animator = _btnReward->gameObject()->GetComponent<engine::Animator>();
}

void ChapterListItem::ParseComponentExt() {}

std::vector<EventObserver> ChapterListItem::EventObservers() {
    return {{&MapModel::Instance(), MapEvent::ChapterRewardChange, {this, &ChapterListItem::OnChapterRewardChange}}};
}

void ChapterListItem::Refresh(const engine::Args& arg) {
    ListItemBase::Refresh(arg);
    // Wired on the first fill, so that the template (never filled) carries no button binding into
    // its copies.
    if (!m_wired) {
        // Rows are refilled many times; the flag keeps a second fill from adding another listener,
        // which would run OnRewardClick twice per tap.
        m_wired = true;
        ListenButton(_btnReward.Get(), [this] { OnRewardClick(); });
    }
    const int32_t* id = engine::ArgPtr<int32_t>(arg, 0);
    // A missing argument counts as an end row, and the object is then switched off below.
    _chapterId = id ? *id : -1;
    if (engine::GameObject* go = DisplayObject()) {
        go->SetActive(_chapterId > 0);
        // A name per level, so that a driver path reaches the row of one level, not the first copy.
        if (_chapterId > 0) go->SetName("chapter" + std::to_string(_chapterId));
    }
    if (_chapterId != -1) engine::Fire(UpdateView());
}

// Each filled row hears the event, so the level id in the payload picks the one that redraws.
void ChapterListItem::OnChapterRewardChange(const BaseEvent& evt) {
    const int32_t* id = evt.Payload<int32_t>();
    if (id && *id == _chapterId && _chapterId > 0) engine::Fire(UpdateView());
}

// Runs up to the first co_await within the caller, then continues in later frames. The serial
// taken here is compared after each load: if the row was refilled from level 4 to level 9
// meanwhile, the draw for level 4 ends without touching what level 9 shows.
engine::Task<> ChapterListItem::UpdateView() {
    const uint32_t draw = ++m_drawSerial;
    const std::weak_ptr<void> alive = Alive();
    const MapModel* map = Map();
    const ChapterDef* def = ChapterConfig::Get(_chapterId);
    if (!map || !def) co_return;
    const int32_t r = Index();
    const int32_t top = map->GetTopLevel();
    // MaxIdx is the bottom end row, so with 10 levels it is 11 and the last level row is 10.
    // ChapterListView must set it before it fills rows.
    const bool first = r == 1, last = r == ChapterListView::MaxIdx - 1;
    ShowElement(_road1, first);
    ShowElement(_road2, !first && !last);
    ShowElement(_road3, last);
    if (_level) _level->SetText(def->Title);
    // With top level 5, level 4 is passed, level 5 carries the current marker and level 6 has
    // neither.
    const bool passed = _chapterId < top;
    ShowElement(_pass, passed);
    ShowElement(_pass1, first);
    ShowElement(_pass2, !first && !last);
    ShowElement(_pass3, last);
    ShowElement(_current, _chapterId == top);
    // On the first row the marker's object stays shown, but its own image is switched off.
    if (_current) _current->SetEnabled(!first);
    ShowElement(_btnReward, def->BoxReward.has_value());
    ShowElement(_boss, def->Difficulty > 0 && !passed);
    if (def->Difficulty > 0 && _boss) {
        engine::Ref<engine::Image> boss = _boss;
        std::shared_ptr<const engine::Sprite> sprite =
            co_await BaseLib::SpriteAtlasMgr::Instance().LoadSprite("Main", "UI_main_grade_icon" + std::to_string(def->Difficulty));
        // The order matters: alive is tested first because m_drawSerial belongs to the row and may
        // not be read once the row is gone.
        if (alive.expired() || draw != m_drawSerial || !boss) co_return;
        boss->SetSprite(sprite);
        if (sprite) boss->SetNativeSize();
    }
    if (!def->BoxReward) co_return;
    // Copied by value, so the steps after the awaits work on the same box.
    const ChapterDef::BoxRewardClass box = *def->BoxReward;
    const ItemDef* item = ItemConfig::Get(box.Id);
    // A hero clip is shown as a hero figure under _hero instead of the plain item; an id without
    // an item entry counts as no hero.
    const bool hero = item && item->Type == ItemKind::HeroClip;
    ShowElement(_item, !hero);
    ShowElement(_hero, hero);
    if (hero && _hero) {
        co_await BaseLib::UIExtensions::AddHeroSpine(_hero.Get(), box.Id);
        if (alive.expired() || draw != m_drawSerial) co_return;
    }
    if (item && _icon) {
        engine::Ref<engine::Image> icon = _icon;
        std::shared_ptr<const engine::Sprite> sprite = co_await BaseLib::SpriteAtlasMgr::Instance().LoadSprite("Icon", item->Icon);
        if (alive.expired() || draw != m_drawSerial || !icon) co_return;
        icon->SetSprite(sprite);
        if (sprite) icon->SetNativeSize();
    }
    if (_num) _num->SetText("x" + std::to_string(box.Num));
    ShowElement(_ads, box.Type == kAdsBox);
    // Includes the top level itself: with top level 5 the boxes of levels 1 to 5 are reachable and
    // that of level 6 is a future one.
    const bool reachable = top >= _chapterId;
    ShowElement(_currentReward, reachable);
    ShowElement(_futureReward, !reachable);
    const MapModel* now = Map();  // read again: the loads above took frames
    if (!now) co_return;
    // Decided last, on the state after the loads, so a box claimed while they ran is hidden rather
    // than drawn as open.
    if (now->GetChapterBoxStatus(_chapterId) == RewardStatus::Claimed) {
        ShowElement(_btnReward, false);
        co_return;
    }
    ShowElement(_btnReward, true);
    // The animator may have left the box tilted, and once disabled it would not turn it back, so
    // the box is set upright first.
    if (_btnReward) _btnReward->transform()->SetLocalRotation(engine::Quaternion::Identity());
    if (_animator) _animator->SetEnabled(reachable);
    // Written for both cases because a recycled row keeps the scale of the level it showed before.
    const float scale = reachable ? 1.0f : kFutureScale;
    if (_reward) _reward->SetLocalScale({scale, scale, scale});
}

void ChapterListItem::OnRewardClick() {
    const MapModel* map = Map();
    if (!map || _chapterId <= 0) return;
    if (map->GetTopLevel() < _chapterId) return;  // a level not reached yet
    // Stops taps on a box already claimed or not ready, before an advertisement is started for it.
    if (map->GetChapterBoxStatus(_chapterId) != RewardStatus::Reward) return;
    const ChapterDef* def = ChapterConfig::Get(_chapterId);
    if (!def || !def->BoxReward) return;
    if (def->BoxReward->Type != kAdsBox) {
        Claim();
        return;
    }
    // The callback takes the level id by value and not the row, since by the time it runs the row
    // may show another level or be gone.
    const int32_t chapter = _chapterId;
    AdsModel::Instance().ShowRewardAds(
        ItemModel::GetDescription(ItemModel::ItemPlacement::ChapterBox), std::to_string(def->BoxReward->Id),
        [chapter] {
            // Watched: the box is the player's even if the row was recycled or hidden meanwhile;
            // the model refuses a second claim.
            if (MapModel* m = MapModel::Existing(); m && m->IsInitialized()) m->ClaimChapterBox(chapter, true);
        },
        nullptr);
}

// Draws nothing itself; the row changes when the model's ChapterRewardChange event arrives.
void ChapterListItem::Claim() {
    if (MapModel* map = MapModel::Existing(); map && map->IsInitialized()) map->ClaimChapterBox(_chapterId, true);
}

}  // namespace Hotfix
