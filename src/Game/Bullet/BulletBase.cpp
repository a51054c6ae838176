#include "Game/Bullet/BulletBase.h"

#include "BaseLib/ResLoader/ResPathUtils.h"
#include "BaseLib/Utils/Logger.h"
#include "Game/Skill/SkillData.h"

namespace Game {

namespace {

BulletBase::Factory& InstalledFactory() {
    static BulletBase::Factory factory;
    return factory;
}

}  // namespace

void BulletBase::SetFactory(Factory factory) { InstalledFactory() = std::move(factory); }

std::shared_ptr<BulletBase> BulletBase::CreateBullet(const std::shared_ptr<UnitDataBase>& data) {
    auto bullet = std::dynamic_pointer_cast<Game::BulletData>(data);
    if (!bullet) return nullptr;
    const SkillDef* def = bullet->SkillData ? bullet->SkillData->Def : nullptr;
    const int32_t type = def ? def->BulletType : 0;
    if (type < 1 || type > 8) {
        BaseLib::Logger::LogError("undefined bullet");
        return nullptr;
    }
    if (InstalledFactory()) return InstalledFactory()(bullet);
    return nullptr;
}

std::string BulletBase::GetUnitModelPath(const std::string& modelName) {
    return BaseLib::ResPathUtils::GetEffectPrefab(modelName);
}

void BulletBase::OnUnitModelLoaded() { m_bulletData = std::dynamic_pointer_cast<Game::BulletData>(UnitData); }

void BulletBase::OnDispose() {
    m_bulletData.reset();
    UnitBase::OnDispose();
}

}  // namespace Game
