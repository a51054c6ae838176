// A scripted player: plays the client through its real screens, tapping what a player would tap.
//
// It is made of plays, one per screen (the login window, the battle dialogs, the home page...),
// each added by the screen's own folder (AddScreenPlays lists them). Between frames the loop calls
// Step: the plays are asked in the order they were added what to do now, and the first that answers
// has its move made through the UI test driver, which refuses a gesture a player could not make (an
// element covered by another, hidden, off the screen). A refused move fails the run: Step answers
// false and Failure() names the move, the element and the reason.
//
// While the loading view is up (between stages) no play is asked: the player waits for it to go.
// A play looks at the screen (which views are shown, what they show) and answers nothing while its
// screen is not up or has nothing to tap. After a move the player waits kThinkFrames frames before
// asking again, so the screen has reacted (a dialog closing, a button switched off) before the next
// look, as a player's eye follows the screen.
//
// The road's goal (the battles to play) and its counters are the player's; the plays read and move
// them (the home page's play button starts a battle, the end dialogs end one).
//
// Main thread only, between frames (Step runs frames itself: a tap is a press frame and a release
// frame of the driver).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class UITestDriver;
}

namespace Hotfix {

class ScriptedPlayer {
public:
    static constexpr int kThinkFrames = 10;

    // One move: a tap on the element at `path` (a driver path from the scene root), or, when
    // `gesture` is set, that gesture (a drag, a wheel scroll), which answers false with the driver's
    // LastError when refused. `what` says the move in the log, as a phrase after "the player"
    // ("claims the victory rewards").
    struct Move {
        std::string what;
        std::string path;
        std::function<bool(engine::UITestDriver&)> gesture;
    };
    // Answers a move when the play's screen is up and wants one now, else nullopt.
    using Play = std::function<std::optional<Move>(ScriptedPlayer&)>;

    // The road: `battlesWanted` battles from the home page, each counted when it is started and
    // when it has ended (back on the home page after its end dialog).
    // With `tours`, the player also tours the home before the first battle and after the last:
    // every open tab, then every entry of the main page, each dialog claimed from and closed by its
    // own play; the road is done once both tours are.
    struct Road {
        int32_t battlesWanted = 0;
        int32_t battlesStarted = 0;
        int32_t battlesEnded = 0;
        bool tours = false;
        bool touring = false;    // a tour is under way: the battles wait
        int32_t toursDone = 0;
        static constexpr int32_t kTours = 2;
        bool Done() const { return battlesEnded >= battlesWanted && (!tours || toursDone >= kTours); }
        // The tour due now, if any: the first at home before the battles (after the first one
        // when its guide took a new player there at once), the second after the last battle.
        bool TourDue() const {
            if (!tours || touring) return false;
            return toursDone == 0 || (toursDone == 1 && battlesEnded >= battlesWanted);
        }
    };

    explicit ScriptedPlayer(int32_t battles = 0);

    // Adds a play after those added before (asked later).
    void Add(std::string name, Play play);
    // The plays of every screen, in the order a screen on top of another comes first.
    void AddScreenPlays();

    // Asks the plays and makes the first move answered (or waits out the think frames). False when
    // a move was refused; the player then makes no further move.
    bool Step(engine::UITestDriver& driver);

    Road& GetRoad() { return m_road; }
    const Road& GetRoad() const { return m_road; }
    bool Failed() const { return !m_failure.empty(); }
    const std::string& Failure() const { return m_failure; }
    int32_t MovesMade() const { return m_moves; }
    // The last kHistory moves made, oldest first, by `what` (for tests and the log).
    static constexpr size_t kHistory = 64;
    const std::vector<std::string>& History() const { return m_history; }

private:
    struct Entry {
        std::string name;
        Play play;
    };
    std::vector<Entry> m_plays;
    Road m_road;
    int m_wait = 0;
    int32_t m_moves = 0;
    std::string m_failure;
    std::vector<std::string> m_history;
};

}  // namespace Hotfix
