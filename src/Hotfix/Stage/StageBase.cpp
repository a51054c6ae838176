/*
 * Runs a stage's entry routine in a cancellation scope and records how it ended. Enter and Exit
 * both raise m_run, and RunEntry sets the result flags only while its own number is still current,
 * so a routine from an earlier visit cannot mark a later one.
 */
#include "Hotfix/Stage/StageBase.h"

#include <exception>

#include "BaseLib/UI/Loading.h"
#include "BaseLib/Utils/Logger.h"
#include "engine/Support/ExceptionMessage.h"

namespace Hotfix {

void StageBase::Enter(engine::Args args) {
    m_entry.Renew();
    m_entryEnded = false;
    m_entryFailed = false;
    ++m_run;
    m_entry.Run(RunEntry(std::move(args), m_run));
}

void StageBase::Exit() {
    m_entry.Renew();  // an entry routine still under way ends here
    m_entryEnded = false;
    ++m_run;
    OnExit();
}

engine::Task<> StageBase::RunEntry(engine::Args args, uint64_t run) {
    try {
        co_await OnEnter(std::move(args));
    } catch (...) {
        // A routine of run 1 that throws after Exit has raised m_run to 2 is still reported, but
        // leaves the flags alone.
        if (run == m_run) m_entryFailed = true;
        ReportStop("entry failed: " + engine::ExceptionMessage(std::current_exception()));
    }
    if (run == m_run && !Enabled) m_entryEnded = true;  // not when the stage was left meanwhile
}

void StageBase::ReportStop(const std::string& reason) const {
    const std::string text = StageTypeName(_stageType) + ": " + reason;
    BaseLib::Logger::LogError(text);
    BaseLib::Loading::ShowLoading(text, -1, true);
}

}  // namespace Hotfix
