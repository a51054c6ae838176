/*
 * Turns the hero-level rows of one hero into skill steps and shows one such step in a list row.
 * Refresh takes a step with its hero id, works out the lock at that moment and starts UpdateView
 * for the text and the coloured card. The lock does not follow later level changes by itself; the
 * row needs another Refresh for that.
 */
#include "Hotfix/UI/Home/Hero/HeroDetailItem.h"

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/HeroLevelConfig.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/UI/Common/SpriteInto.h"

namespace Hotfix {

const ViewBind<HeroDetailItem> HeroDetailItem::kBindings[4] = {
    {"color", &HeroDetailItem::_color},
    {"level", &HeroDetailItem::_level},
    {"desc", &HeroDetailItem::_desc},
    {"lock", &HeroDetailItem::_lock},
};

std::vector<HeroSkillStep> HeroSkillStep::Of(int32_t heroId) {
    std::vector<HeroSkillStep> steps;
    // Rows without a text add no step, so a hero can have fewer steps than levels. Class 0 becomes
    // 1, which later picks the sprite "UI_pt2_card1".
    for (const HeroLevelDef& row : HeroLevelConfig::GetDefDic())
        if (row.HeroId == heroId && !row.Desc.empty()) steps.push_back({row.Lv, row.Quality == 0 ? 1 : row.Quality, row.Desc});
    return steps;
}

void HeroDetailItem::ParseComponent() { Bind(*this, kBindings); }

void HeroDetailItem::Refresh(const engine::Args& arg) {
    const int32_t* heroId = engine::ArgPtr<int32_t>(arg, 0);
    const HeroSkillStep* step = engine::ArgPtr<HeroSkillStep>(arg, 1);
    if (!heroId || !step) {
        BaseLib::Logger::LogError("HeroDetailItem.Refresh() => expected a hero id and a skill step; the row is left as it was");
        return;
    }
    const HeroModel& heroes = HeroModel::Instance();
    // A hero that is not owned locks every step, whatever its level. An owned hero at level 3 has
    // the step of level 3 open and that of level 4 locked.
    _isLock = !heroes.CheckHeroUnLock(*heroId) || heroes.GetHeroLevel(*heroId) < step->level;
    if (_lock) _lock->SetActive(_isLock);
    if (_level) _level->SetText("Lv." + std::to_string(step->level));
    engine::Fire(UpdateView(step->quality, step->text));
}

engine::Task<> HeroDetailItem::UpdateView(int32_t quality, std::string text) {
    if (_desc) _desc->SetText(std::move(text));
    co_await SpriteInto(_color, "Hero", "UI_pt2_card" + std::to_string(quality), false, Alive());
}

}  // namespace Hotfix
