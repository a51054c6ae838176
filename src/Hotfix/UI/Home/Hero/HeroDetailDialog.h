// The dialog a hero card opens, for owned and locked heroes alike: the hero's name with its
// quality, level, description and figure; attack, attack interval and hit points with what the
// next level adds; the skill steps its levels open (locked rows until reached); its shards against
// the next level's need. It levels the hero up for shards and, while shards are short, offers a
// rewarded advertisement for a batch of them (a limited number a server day per quality, from top
// level 3 on).
//
// What callers rely on:
// - Launched with [hero id]; filled on Refresh and again on every level change of its hero and
//   after a shard advertisement.
// - The level-up is guarded here: short of shards the tip "Not enough Shards" shows and nothing is
//   spent. The gold of the level row only greys the button; nothing spends gold.
// - Of two fills started close together (a level-up while the figure of the opening still loads)
//   only the later one places the figure and goes on; the earlier stops.
// - The unlock sound of a skill step plays when a level-up opens one, never on opening.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Home/Hero/HeroDetailItem.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/Routines/Task.h"

namespace engine {
class SkeletonAnimation;
}

namespace Hotfix {

class HeroDetailDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Hero/HeroDetailDialog";
    static constexpr const char* kRowPath = "SafeArea/Content/ScrollView/Viewport/HeroDetailItem";
    static constexpr float kRowHeight = 190.0f;
    static constexpr int32_t kClaimFromTopLevel = 3;
    static constexpr const char* kUnlockSound = "ui/tower_upgrade_unlock";

    HeroDetailDialog();

    static const ViewBind<HeroDetailDialog> kBindings[19];
    static std::vector<BindingRow> LayoutRows();

    std::vector<EventObserver> EventObservers() override;
    void Hide(bool hideSubView) override;
    // Arguments: boxed int32_t hero id.
    void Refresh(const engine::Args& arg) override;

    engine::Task<> UpdateView();
    void UpdateAttrs();
    void UpdateRogueItems();
    void HideAllItems();
    void OnLevelUpClick();
    void OnClaimClipClick();
    void OnHeroLevelChange(const BaseEvent& evt);

    // The title suffix and the quality name of a hero quality ("" outside 1..3).
    static std::string TitleSuffix(int32_t quality);
    static std::string GetQualityName(int32_t quality);
    // A real value as the dialog writes it (plain decimal, shortest form).
    static std::string RealText(float value);
    // "{value} <color=green>(+{gain})</color>".
    static std::string GainText(float value, float next);

    int32_t HeroId() const { return _id; }
    const std::vector<std::unique_ptr<HeroDetailItem>>& Rows() const { return _detailItems; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void FlyClips();

    engine::Ref<engine::TextGraphic> _title;
    engine::Ref<engine::TextGraphic> _level;
    engine::Ref<engine::TextGraphic> _desc;
    engine::Ref<engine::TextGraphic> _attackValue;
    engine::Ref<engine::TextGraphic> _speedValue;
    engine::Ref<engine::TextGraphic> _hpValue;
    engine::Ref<engine::RectTransform> _spine;
    engine::Ref<engine::GameObject> _level_up;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::Button> _btnLevelUp;
    engine::Ref<engine::Button> _btnClaim;
    engine::Ref<engine::Image> _claimIcon;
    engine::Ref<engine::TextGraphic> _claimTips;
    engine::Ref<engine::TextGraphic> _adTimes;
    engine::Ref<engine::GameObject> _clip;
    engine::Ref<engine::Image> _clipIcon;
    engine::Ref<engine::TextGraphic> _clipNum;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::TextGraphic> _unlockText;
    HeroDetailItem* _heroDetailItem = nullptr;  // the row template, a hidden sub-view
    engine::Ref<engine::SkeletonAnimation> _animationState;
    int32_t _id = 0;
    int32_t _lastLockNum = -1;
    std::vector<std::unique_ptr<HeroDetailItem>> _detailItems;
    uint32_t m_fill = 0;  // the latest UpdateView
};

}  // namespace Hotfix
