#include "Game/Skill/SkillFactory.h"

#include "BaseLib/Utils/Logger.h"
#include "Game/Config/SkillType.h"

namespace Game {

namespace {

SkillFactory::Factory& InstalledFactory() {
    static SkillFactory::Factory factory;
    return factory;
}

}  // namespace

void SkillFactory::SetFactory(Factory factory) { InstalledFactory() = std::move(factory); }

std::shared_ptr<SkillActionBase> SkillFactory::CreateSkillAction(const std::shared_ptr<SkillData>& skillData) {
    if (!skillData || !skillData->Def) return nullptr;
    if (InstalledFactory()) return InstalledFactory()(skillData);
    switch (static_cast<Game::SkillType>(skillData->Def->SkillType)) {
        case Game::SkillType::Bullet:
            switch (skillData->Def->BulletType) {
                case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8:
                    return nullptr;  // normal, salvo and scatter volleys
                default:
                    BaseLib::Logger::LogError("未识别的子弹类型");
                    return nullptr;
            }
        case Game::SkillType::MonsterAttack:
        case Game::SkillType::Laser:
        case Game::SkillType::IceFire:
        case Game::SkillType::EffectAttack:
        case Game::SkillType::HpRecover:
            return nullptr;
    }
    return nullptr;
}

}  // namespace Game
