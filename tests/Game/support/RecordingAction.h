// A stand-in skill action for the battle tests: records the step lengths it is given and can end
// itself inside Start.
#pragma once

#include <memory>
#include <vector>

#include "Game/Skill/SkillActionBase.h"

namespace battletest {

class RecordingAction : public Game::SkillActionBase {
public:
    using SkillActionBase::SkillActionBase;
    void Start(const std::shared_ptr<Game::FighterUnit>& attacker, const std::shared_ptr<Game::FighterUnit>& target,
               engine::Vector3 targetPos) override {
        Attacker = attacker;
        Target = target;
        TargetPos = targetPos;
        if (!endInStart) OnInitialize();
    }
    void OnUpdate(float deltaTime) override { steps.push_back(deltaTime); }
    void OnDispose() override {
        disposed = true;
        SkillActionBase::OnDispose();
    }

    bool endInStart = false;
    bool disposed = false;
    std::vector<float> steps;
};

}  // namespace battletest
