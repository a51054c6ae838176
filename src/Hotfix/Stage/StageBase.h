// One stage of the application (init, login, home, game). The stage manager keeps one current and
// switches between them; the same stage object is entered again later, so a stage resets its own
// state on entry and exit.
//
// A stage is ready when Enabled is true: it sets it as the last step of its entry work and clears
// it as the first step of OnExit. While it is not ready it is not stepped and a requested change
// waits for it, unless its entry routine has ended without making it ready (it failed or stopped
// where a part of the game is missing): then the change goes ahead, so nothing waits for ever.
//
// OnEnter is the entry routine: it runs inside Enter up to its first wait and goes on in later
// frames. An error escaping it is reported (logged, and the loading view says so). Leaving the
// stage ends an entry routine still under way.
#pragma once

#include <cstdint>
#include <string>

#include "Hotfix/Stage/StageType.h"
#include "Hotfix/Stage/UpdateBase.h"
#include "engine/Routines/CancellationScope.h"
#include "engine/Routines/Task.h"
#include "engine/Support/Args.h"

namespace Hotfix {

class StageBase : public UpdateBase {
public:
    explicit StageBase(StageType type) : _stageType(type) {}

    StageType Type() const { return _stageType; }

    void Enter(engine::Args args);
    void Exit();
    // The entry routine has ended and the stage is not ready: it failed (an error escaped it) or
    // it stopped where a part of the game is missing.
    bool EntryEnded() const { return m_entryEnded; }
    bool EntryFailed() const { return m_entryFailed; }

    virtual void OnExit() = 0;
    virtual void Dispose() { m_entry.Cancel(); }

    // Logs why the stage cannot go on and shows it on the loading view.
    void ReportStop(const std::string& reason) const;

protected:
    void OnUpdate(float) override {}
    virtual engine::Task<> OnEnter(engine::Args args) = 0;

private:
    engine::Task<> RunEntry(engine::Args args, uint64_t run);

    StageType _stageType;
    engine::CancellationScope m_entry;
    bool m_entryEnded = false;
    bool m_entryFailed = false;
    uint64_t m_run = 0;  // counts entries and exits
};

}  // namespace Hotfix
