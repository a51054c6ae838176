#include "Hotfix/UI/Play/ScriptedPlayer.h"

#include <utility>

#include "Hotfix/UI/Play/BattleDialogPlays.h"
#include "Hotfix/UI/Play/CardPlays.h"
#include "Hotfix/UI/Play/DailyPlays.h"
#include "Hotfix/UI/Play/GameWindowPlays.h"
#include "Hotfix/UI/Play/LoginPlays.h"
#include "Hotfix/UI/Play/HeroPlays.h"
#include "Hotfix/UI/Play/BattlePlays.h"
#include "Hotfix/UI/Play/HomePlays.h"
#include "BaseLib/UI/Loading.h"
#include "Hotfix/UI/Play/RacingPlays.h"
#include "Hotfix/UI/Play/SettingPlays.h"
#include "Hotfix/UI/Play/ShopPlays.h"
#include "engine/Platform/Log.h"
#include "engine/UI/UITestDriver.h"

namespace Hotfix {

ScriptedPlayer::ScriptedPlayer(int32_t battles) { m_road.battlesWanted = battles; }

void ScriptedPlayer::Add(std::string name, Play play) { m_plays.push_back({std::move(name), std::move(play)}); }

void ScriptedPlayer::AddScreenPlays() {
    // Each screen folder adds its plays here, the screens that cover others first: the guide window
    // (the battle window's own plays among them wait while a dialog or the guide is up), then the
    // dialogs, then the windows and pages.
    AddBattlePlays(*this);
    AddBattleDialogPlays(*this);
    AddHeroDialogPlays(*this);
    AddDailyPlays(*this);
    AddSettingPlays(*this);
    AddRacingPlays(*this);
    AddCardPlays(*this);
    AddHeroPlays(*this);
    AddGameWindowPlays(*this);
    AddHomePlays(*this);
    AddShopPlays(*this);
    AddLoginPlays(*this);
    // The home tour goes on only when no other play has anything to do.
    AddHomeTourPlays(*this);
}

bool ScriptedPlayer::Step(engine::UITestDriver& driver) {
    if (Failed()) return false;
    if (m_wait > 0) {
        --m_wait;
        return true;
    }
    // While the loading view covers the screen, a player waits for it to go.
    if (BaseLib::Loading::IsShown()) return true;
    for (Entry& entry : m_plays) {
        std::optional<Move> move = entry.play(*this);
        if (!move) continue;
        const bool made = move->gesture ? move->gesture(driver) : driver.TapPath(move->path);
        if (!made) {
            m_failure = "the scripted player could not make its move \"" + move->what + "\" (" + entry.name + ")" +
                        (move->path.empty() ? "" : " on " + move->path) + ": " + driver.LastError();
            engine::Log::Error("client: " + m_failure);
            return false;
        }
        ++m_moves;
        if (m_history.size() == kHistory) m_history.erase(m_history.begin());
        m_history.push_back(move->what);
        engine::Log::Info("client: the player " + move->what);
        m_wait = kThinkFrames;
        return true;
    }
    return true;
}

}  // namespace Hotfix
