// What the battle run asks of the battle screens, which are built later: the dialogs it launches
// (rogue choice, revive, victory, fail) and the battle window's answers to the start of a run (the
// start wheel, the first-battle guide). The screens install the slots at start-up
// (GameScreens::Installed()); tests install recording stand-ins.
//
// An empty slot gets the headless answer, so that a run without screens plays to its end:
//   - rogue choice: the first offer is taken (the recommended one when there is one);
//   - revive: refused (the run fails);
//   - victory / fail: the dialog's rewards are granted (GameModel::GetSettleRewards) and, on the
//     next frame, the home stage is requested, as closing the dialog does;
//   - start wheel and first guide: none; the battle window (the roulette, its guide panel) and the
//     guide window answer them, and a run without them waits (logged);
//   - experience orb and season-pass key: credited at once (GameModel::AddLevelExp, CollectKey),
//     as the battle window and the key view do when their flight ends.
// Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/Math/Math.h"

namespace Hotfix {

class GameModel;
struct RougeSkillDef;

struct GameScreens {
    // The rogue dialog with its offers (one to three) and whether the first is recommended.
    std::function<void(const std::vector<const RougeSkillDef*>& offers, bool recommend)> ShowRogueDialog;
    std::function<void()> ShowReviveDialog;
    std::function<void()> ShowVictoryDialog;
    std::function<void()> ShowFailDialog;
    // The battle window's answer to "GameEvent.ShowComboRandomView": the wheel when `show`, else
    // the start of the run; either way it ends in GameModel::GameStart.
    std::function<void(bool show)> ShowStartWheel;
    // The battle window's first-battle guide, once "GameEvent.ShowFirstGuide" (true) is raised.
    std::function<void()> ShowFirstGuide;
    // The flights that credit what a kill gives, raised with "GameEvent.ShowExp" and
    // "GameEvent.FlyKeyCollect": the experience orb (then GameModel::AddLevelExp) and the key (then
    // GameModel::CollectKey).
    std::function<void(engine::Vector3 pos, float exp)> FlyExp;
    std::function<void(engine::Vector3 pos)> FlyKey;

    static GameScreens& Installed() {
        static GameScreens screens;
        return screens;
    }
    static void ResetForTests() { Installed() = GameScreens{}; }

    // ---- the calls the run makes (the slot, or the headless answer) ----
    static void RogueDialog(const std::vector<const RougeSkillDef*>& offers, bool recommend);
    static void ReviveDialog();
    static void VictoryDialog();
    static void FailDialog();
    static void StartWheel(bool show);
    static void FirstGuide();
    // The first guide confirmed: the run goes on with the guide's card taken and the fixed cards
    // added (the guide's own record is the caller's).
    static void ConfirmFirstGuide(GameModel& run);
    static void ExpOrb(engine::Vector3 pos, float exp);
    static void KeyFlight(engine::Vector3 pos);
};

}  // namespace Hotfix
