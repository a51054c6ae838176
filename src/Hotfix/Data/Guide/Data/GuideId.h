// The guides the code knows, by the names of the guide table's Key column. Idle is no guide of the
// table and Over stands for "no guide" where one is asked for.
#pragma once

#include <array>
#include <cstdint>

#include "HotfixFramework/Extensions/StructExtensions.h"

namespace Hotfix {

enum class GuideId : int32_t {
    Idle = 0,
    EnterBattleScene = 1,
    ClickChapterRewards = 2,
    StartGame1 = 3,
    EnterHero = 4,
    ClickSummon = 5,
    ClickHero = 6,
    ClickLevelUp = 7,
    ClickClose = 8,
    EnterMain = 9,
    StartGame2 = 10,
    ClickAdsUnit = 11,
    DragUnit = 12,
    ClickBooster = 13,
    ClickDoor = 14,
    ShowCombo = 15,
    StartGame3 = 16,
    Over = 999,
};

// The enumeration's name of the value ("ClickSummon"); "" for a value that is none of them.
const char* GuideIdName(GuideId id);

template <>
struct EnumValues<GuideId> {
    static constexpr std::array values{
        GuideId::Idle,       GuideId::EnterBattleScene, GuideId::ClickChapterRewards, GuideId::StartGame1,
        GuideId::EnterHero,  GuideId::ClickSummon,      GuideId::ClickHero,           GuideId::ClickLevelUp,
        GuideId::ClickClose, GuideId::EnterMain,        GuideId::StartGame2,          GuideId::ClickAdsUnit,
        GuideId::DragUnit,   GuideId::ClickBooster,     GuideId::ClickDoor,           GuideId::ShowCombo,
        GuideId::StartGame3, GuideId::Over};
};

}  // namespace Hotfix
