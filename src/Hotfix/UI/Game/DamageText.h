// One floating damage or heal number of the battle's damage panel: a row of digit images that
// pops, drifts up and fades out in 0.9 s, drawn with the digit set of the hit's kind. The panel
// pools these; a number never creates or destroys elements after it was bound.
//
// What callers rely on:
// - Show arguments: [0] Game::DamageReport* (the report shown), [1] engine::Vector2 (the hit's
//   local point in the panel's rectangle). The number keeps the report until the panel takes it
//   back (TakeReport) and gives it back to the battle's report pool.
// - Every tween of the animation targets the digit row (AttackNum()): Tweens::Kill on it stops the
//   whole animation, and a new Show kills the one still running. CollectCallBack runs when the
//   animation ends (0.9 s of scaled game time), not when it is killed.
// - Digits come from the atlas "Number"; once that atlas is cached they are set within Show,
//   before it, the first number's digits arrive when the atlas has loaded (unless the number was
//   shown again or hidden meanwhile).
// Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Data/DamageReport.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Math/Math.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class DamageText : public UIBaseView {
public:
    static constexpr const char* kLayout = "GameWindow_DamageText";
    static constexpr const char* kAtlas = "Number";
    static constexpr float kDuration = 0.9f;
    static constexpr float kLift = 20;  // a number stands this far above its hit

    DamageText() : UIBaseView(kLayout) {}

    static const ViewBind<DamageText> kBindings[1];

    bool AutoShow() override { return false; }
    void Refresh(const engine::Args& arg) override;

    // The digit-set prefix and the text a report is drawn with.
    static std::string_view Prefix(const Game::DamageReport& report);
    static void FormatText(const Game::DamageReport& report, std::string& out);

    // Fills the images with the sprites prefix + character, in order, as far as the images go; the
    // parent takes the summed width and height 80.
    static engine::Task<> SetImageNum(engine::Ref<engine::RectTransform> parent,
                                      std::vector<engine::Ref<engine::Image>> images, std::string prefix,
                                      std::string text, std::weak_ptr<void> alive);

    engine::RectTransform* AttackNum() const { return _attackNum.Get(); }
    const std::vector<engine::Ref<engine::Image>>& AttackList() const { return _attackList; }
    // The report on show, handed over to the caller (nullptr when none); the number no longer has it.
    Game::DamageReport* TakeReport() {
        Game::DamageReport* r = _report;
        _report = nullptr;
        return r;
    }

    std::function<void()> CollectCallBack;

protected:
    void ParseComponent() override { Bind(*this, kBindings); }
    void ParseComponentExt() override;

private:
    // Sets the digits at once from the cached atlas; false when the atlas is not loaded yet.
    bool SetImageNumCached();
    void PlayAnimation();

    engine::Ref<engine::RectTransform> _attackNum;
    std::vector<engine::Ref<engine::Image>> _attackList;
    Game::DamageReport* _report = nullptr;
    std::string _prefix;
    std::string _text;
    std::string _spriteName;  // scratch for the sprite names, reused
};

}  // namespace Hotfix
