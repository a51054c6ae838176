/*
 * Passes the run's requests to the slots in GameScreens::Installed(), the one table they share,
 * and settles what an empty slot means. Requests that need an answer from the player log an error
 * and leave the run waiting, while the two flights credit the running game directly.
 * ConfirmFirstGuide uses no slot: it is the way back into the run after the guide that FirstGuide
 * raised.
 */
#include "Hotfix/Data/Game/Model/GameScreens.h"

#include <string>

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/RougeSkillConfig.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Rogue/Model/RogueModel.h"

namespace Hotfix {

namespace {

// Row id in RougeSkillConfig; the error text in ConfirmFirstGuide spells the same number out, so
// the two change together.
constexpr int32_t kFirstGuideRogue = 3001;

void Missing(const char* dialog) {
    BaseLib::Logger::LogError(std::string("GameScreens: the ") + dialog + " is not installed; nothing is shown");
}

}  // namespace

void GameScreens::RogueDialog(const std::vector<const RougeSkillDef*>& offers, bool recommend) {
    if (Installed().ShowRogueDialog)
        Installed().ShowRogueDialog(offers, recommend);
    else
        Missing("rogue-choice dialog");
}

void GameScreens::ReviveDialog() {
    if (Installed().ShowReviveDialog)
        Installed().ShowReviveDialog();
    else
        Missing("revive dialog");
}

void GameScreens::VictoryDialog() {
    if (Installed().ShowVictoryDialog)
        Installed().ShowVictoryDialog();
    else
        Missing("victory dialog");
}

void GameScreens::FailDialog() {
    if (Installed().ShowFailDialog)
        Installed().ShowFailDialog();
    else
        Missing("fail dialog");
}

void GameScreens::StartWheel(bool show) {
    if (Installed().ShowStartWheel) {
        Installed().ShowStartWheel(show);
        return;
    }
    // The battle window answers the start; without it nothing starts the run.
    BaseLib::Logger::LogError("GameScreens.StartWheel() => no screen answers the start of the run; it waits");
}

void GameScreens::ConfirmFirstGuide(GameModel& run) {
    run.Resume();
    run.ShowFirstGuide(false);
    RogueModel& rogue = RogueModel::Instance();
    // A missing row costs the run this one card: the error is logged and AddFixRogue below still
    // adds the fixed cards.
    if (const RougeSkillDef* card = RougeSkillConfig::Get(kFirstGuideRogue))
        rogue.SelectRogue(*card, false);
    else
        BaseLib::Logger::LogError("GameScreens.FirstGuide() => the first guide's card 3001 has no row");
    rogue.AddFixRogue();
}

void GameScreens::FirstGuide() {
    if (Installed().ShowFirstGuide) {
        Installed().ShowFirstGuide();
        return;
    }
    // The battle window's guide panel and the guide window answer it; without them it stays held.
    BaseLib::Logger::LogError("GameScreens.FirstGuide() => no screen answers the first battle's guide; the run waits");
}

void GameScreens::ExpOrb(engine::Vector3 pos, float exp) {
    // Slot or direct credit, not both: the flight credits the experience when it ends, so falling
    // through here would pay the orb twice.
    if (Installed().FlyExp) {
        Installed().FlyExp(pos, exp);
        return;
    }
    if (GameModel* run = GameModel::Running()) run->AddLevelExp(exp);
}

void GameScreens::KeyFlight(engine::Vector3 pos) {
    if (Installed().FlyKey) {
        Installed().FlyKey(pos);
        return;
    }
    // Running() gives null when no run is under way, and the key is then dropped.
    if (GameModel* run = GameModel::Running()) run->CollectKey();
}

}  // namespace Hotfix
