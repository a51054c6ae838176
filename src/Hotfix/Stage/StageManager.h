// Owns the four stages (init, login, home, game), keeps one current and switches between them.
//
// EnterStage starts a change and returns at once. The change waits, frame by frame in the update
// phase, until the current stage is ready (or its entry routine has ended without making it ready),
// then leaves it (OnExit) and enters the requested one. A change requested while the current stage
// is ready happens inside the call. Changes requested back to back run in request order: each waits
// for the stage the one before it entered.
//
// A type without a stage is refused at the request (logged); the current stage stays. Destroy
// leaves the current stage (OnExit), disposes every stage and ends changes still waiting; only a
// new Init makes the manager usable again. Main thread only.
#pragma once

#include <map>
#include <memory>

#include "Hotfix/Stage/StageBase.h"
#include "Hotfix/Stage/StageType.h"
#include "HotfixFramework/Model/Singleton.h"
#include "engine/Routines/CancellationScope.h"
#include "engine/Support/Args.h"

namespace Hotfix {

class StageManager : public Singleton<StageManager> {
    friend Singleton<StageManager>;

public:
    // Builds the init, login, home and game stages under their types; enters none.
    void Init();
    // Init with other stage objects (tests).
    void InitWith(std::map<StageType, std::unique_ptr<StageBase>> stages);
    // The type of the stage entered last (None at first).
    StageType GetStage() const { return _stageType; }
    StageBase* CurrentStage() const { return _curStageBase; }
    bool IsInit() const { return _isInit; }
    void EnterStage(StageType type, engine::Args args = {});
    // A change was requested and has not entered its stage yet (a screen that starts a change asks
    // first, so that a second request is not queued behind the first).
    bool IsChanging() const { return m_changes.Count() > 0; }
    // The current stage's Update while its entry call has returned.
    void Update(float deltaTime);
    void Destroy();

private:
    StageManager() = default;
    engine::Task<> ChangeStage(StageType type, engine::Args args);

    std::map<StageType, std::unique_ptr<StageBase>> _dictAllStages;
    StageType _stageType = StageType::None;
    StageBase* _curStageBase = nullptr;
    bool _isInit = false;
    engine::CancellationScope m_changes;
};

}  // namespace Hotfix
