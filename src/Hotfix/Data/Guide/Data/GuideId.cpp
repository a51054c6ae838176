/*
 * Turns a GuideId into the text that GuideModel uses both as the Key of the guide's table row and
 * as the guide_id of its reports, so a spelling changed here cuts the guide off from its row.
 */
#include "Hotfix/Data/Guide/Data/GuideId.h"

namespace Hotfix {

const char* GuideIdName(GuideId id) {
    switch (id) {
        case GuideId::Idle: return "Idle";
        case GuideId::EnterBattleScene: return "EnterBattleScene";
        case GuideId::ClickChapterRewards: return "ClickChapterRewards";
        case GuideId::StartGame1: return "StartGame1";
        case GuideId::EnterHero: return "EnterHero";
        case GuideId::ClickSummon: return "ClickSummon";
        case GuideId::ClickHero: return "ClickHero";
        case GuideId::ClickLevelUp: return "ClickLevelUp";
        case GuideId::ClickClose: return "ClickClose";
        case GuideId::EnterMain: return "EnterMain";
        case GuideId::StartGame2: return "StartGame2";
        case GuideId::ClickAdsUnit: return "ClickAdsUnit";
        case GuideId::DragUnit: return "DragUnit";
        case GuideId::ClickBooster: return "ClickBooster";
        case GuideId::ClickDoor: return "ClickDoor";
        case GuideId::ShowCombo: return "ShowCombo";
        case GuideId::StartGame3: return "StartGame3";
        case GuideId::Over: return "Over";
    }
    // Reached by a number cast to GuideId that matches no enumerator. The switch has no default,
    // which lets compilers warn about an enumerator without a case.
    return "";
}

}  // namespace Hotfix
