// One skill step row of the hero detail dialog: the level that opens the step, its text in the
// colour of its class, and a lock while the hero is not owned or has not reached that level. A
// copy of the dialog's row template, shown with [hero id, HeroSkillStep].
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

// A step of a hero's skill line: a hero-level row with a text (its class 0 reads as 1).
struct HeroSkillStep {
    int32_t level = 0;
    int32_t quality = 1;
    std::string text;

    // The hero's steps in the table order of its level rows.
    static std::vector<HeroSkillStep> Of(int32_t heroId);
};

class HeroDetailItem : public UIBaseView {
public:
    static constexpr const char* kLayout = "Hero/HeroDetailDialog_HeroDetailItem";

    HeroDetailItem() : UIBaseView(kLayout) {}

    static const ViewBind<HeroDetailItem> kBindings[4];

    bool AutoShow() override { return false; }
    // Arguments: boxed int32_t hero id, HeroSkillStep.
    void Refresh(const engine::Args& arg) override;
    engine::Task<> UpdateView(int32_t quality, std::string text);
    bool IsLock() const { return _isLock; }

protected:
    void ParseComponent() override;

private:
    engine::Ref<engine::Image> _color;
    engine::Ref<engine::TextGraphic> _level;
    engine::Ref<engine::TextGraphic> _desc;
    engine::Ref<engine::GameObject> _lock;
    bool _isLock = true;
};

}  // namespace Hotfix
