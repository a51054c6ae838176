// Makes the action of one cast from the skill's type (and, for bullet skills, its bullet type).
#pragma once

#include <functional>
#include <memory>

#include "Game/Skill/SkillActionBase.h"

namespace Game {

class SkillFactory {
public:
    SkillFactory() = delete;
    // The action for skillData.Def->SkillType, or nullptr. A bullet skill whose BulletType is not 1
    // to 8 logs "未识别的子弹类型"; any other unknown skill type answers nullptr silently. The cast
    // kinds are not built in yet, so every skill answers nullptr (the fighter then casts nothing).
    static std::shared_ptr<SkillActionBase> CreateSkillAction(const std::shared_ptr<SkillData>& skillData);
    // Replaces the choice of action (tests install stand-in actions with it); empty restores it.
    using Factory = std::function<std::shared_ptr<SkillActionBase>(const std::shared_ptr<SkillData>& skillData)>;
    static void SetFactory(Factory factory);
};

}  // namespace Game
