// A stage for tests of the stage road around it: ready as soon as it is entered, not ready once
// left, counting its entries where it is given a counter.
#pragma once

#include "Hotfix/Stage/StageBase.h"
#include "engine/Routines/Task.h"
#include "engine/Support/Args.h"

namespace testsupport {

class ReadyStage : public Hotfix::StageBase {
public:
    explicit ReadyStage(Hotfix::StageType type, int* entries = nullptr) : StageBase(type), m_entries(entries) {}
    void OnExit() override { Enabled = false; }

protected:
    engine::Task<> OnEnter(engine::Args) override {
        if (m_entries) ++*m_entries;
        Enabled = true;
        co_return;
    }

private:
    int* m_entries;
};

}  // namespace testsupport
