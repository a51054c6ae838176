// Makes the action of one cast from the skill's type and, for bullet skills, its bullet type:
// bullet types 1 and 4 to 8 fire normal volleys, 2 salvos, 3 scatter fans. The gear and the cross
// volleys are selected by no bullet type; CreateBulletAction makes them for whoever chooses them
// (the scenario harness does, per skill). The other kinds: MonsterAttack the monster's strike,
// Laser the sample beam (the chained laser is selected by no type), IceFire the breath,
// EffectAttack the strike, HpRecover the pulse.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "Game/Skill/SkillActionBase.h"

namespace Game {

class SkillFactory {
public:
    SkillFactory() = delete;

    enum class BulletAction { Normal, Salvo, Scatter, Gear, Cross };

    // The action for skillData.Def->SkillType, or nullptr. A bullet skill whose BulletType is not 1
    // to 8 logs "未识别的子弹类型"; any other unknown skill type answers nullptr silently.
    static std::shared_ptr<SkillActionBase> CreateSkillAction(const std::shared_ptr<SkillData>& skillData);
    // The built-in choice, whatever factory is installed.
    static std::shared_ptr<SkillActionBase> CreateBuiltIn(const std::shared_ptr<SkillData>& skillData);
    static std::shared_ptr<SkillActionBase> CreateBulletAction(BulletAction kind, const std::shared_ptr<SkillData>& skillData);
    // "normal", "salvo", "scatter", "gear", "cross"; false for any other name.
    static bool ParseBulletAction(std::string_view name, BulletAction& kind);

    // Replaces the choice of action (tests install stand-in actions with it); empty restores it.
    using Factory = std::function<std::shared_ptr<SkillActionBase>(const std::shared_ptr<SkillData>& skillData)>;
    static void SetFactory(Factory factory);
    static bool HasFactory();
};

}  // namespace Game
