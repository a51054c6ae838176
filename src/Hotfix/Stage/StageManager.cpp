/*
 * Builds the stage objects and moves between them with one coroutine per change, run in the
 * m_changes scope. EnterStage checks the type and starts the coroutine; ChangeStage waits, exits
 * the old stage and enters the new one. _dictAllStages owns the stages and _curStageBase only
 * points into it, so the pointer is cleared before the map is replaced or emptied.
 */
#include "Hotfix/Stage/StageManager.h"

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Stage/GameStage.h"
#include "Hotfix/Stage/HomeStage.h"
#include "Hotfix/Stage/InitStage.h"
#include "Hotfix/Stage/LoginStage.h"
#include "engine/Routines/Routines.h"

namespace Hotfix {

void StageManager::Init() {
    std::map<StageType, std::unique_ptr<StageBase>> stages;
    stages[StageType::InitStage] = std::make_unique<InitStage>();
    stages[StageType::LoginStage] = std::make_unique<LoginStage>();
    stages[StageType::HomeStage] = std::make_unique<HomeStage>();
    stages[StageType::GameStage] = std::make_unique<GameStage>();
    InitWith(std::move(stages));
}

void StageManager::InitWith(std::map<StageType, std::unique_ptr<StageBase>> stages) {
    m_changes.Renew();
    _stageType = StageType::None;
    _curStageBase = nullptr;
    _isInit = false;
    _dictAllStages = std::move(stages);
}

void StageManager::EnterStage(StageType type, engine::Args args) {
    if (!_dictAllStages.count(type)) {
        // Refused before anything is left: the current stage stays current.
        BaseLib::Logger::LogError("StageManager.EnterStage() => 进入Stage失败，stage type:" + StageTypeName(type) +
                                  "未注册!!");
        return;
    }
    m_changes.Run(ChangeStage(type, std::move(args)));
}

engine::Task<> StageManager::ChangeStage(StageType type, engine::Args args) {
    // The current stage is read anew every frame: a change requested right after another waits for
    // the stage that one entered.
    while (_curStageBase && !_curStageBase->Enabled && !_curStageBase->EntryEnded())
        co_await engine::NextFrame(engine::FramePhase::Update);
    // Exit comes first even when the requested stage is the current one: going from HomeStage to
    // HomeStage runs Exit and then Enter on the same object.
    if (_curStageBase) _curStageBase->Exit();
    auto it = _dictAllStages.find(type);
    _curStageBase = it == _dictAllStages.end() ? nullptr : it->second.get();
    if (!_curStageBase) co_return;  // the stages were replaced meanwhile
    _isInit = false;
    // Enter returns at the entry routine's first wait, so _isInit can become true before the stage
    // is Enabled; UpdateBase::Update still skips OnUpdate until then.
    _curStageBase->Enter(std::move(args));
    _isInit = true;
    _stageType = type;
}

void StageManager::Update(float deltaTime) {
    if (_isInit && _curStageBase) _curStageBase->Update(deltaTime);
}

void StageManager::Destroy() {
    m_changes.Cancel();
    StageBase* current = _curStageBase;
    // Cleared before Exit, so code run from OnExit already finds no current stage.
    _curStageBase = nullptr;
    _isInit = false;
    if (current) current->Exit();
    for (auto& [type, stage] : _dictAllStages) stage->Dispose();
    _dictAllStages.clear();
}

}  // namespace Hotfix
