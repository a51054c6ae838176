// What the battle run asks of the battle screens: the dialogs it launches
// (rogue choice, revive, victory, fail) and the battle window's answers to the start of a run (the
// start wheel, the first-battle guide). The screens install the slots at start-up
// (GameScreens::Installed()); tests install recording stand-ins.
//
// The dialogs and the start of a run are the player's: an empty slot for one of them is said in
// the log (an error: the screens did not install it) and nothing is shown, so the run waits there
// as it would for a player who never answers (the battle window's roulette and guide panel and the
// guide window answer the start). The flights, when their slots are empty, get the headless answer:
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
