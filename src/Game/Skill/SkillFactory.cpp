/*
 * Turns a skill's data into the action object that runs one cast of it. An installed factory
 * function, kept in a single static, decides alone while it is set; otherwise the built-in switch
 * chooses by skill type and, for bullets, by bullet type. Bullet actions go through one creator
 * that uses pooled memory, and the other kinds come from make_shared. Both entry points answer
 * nullptr for null data or data without a definition, so callers must test the result.
 */
#include "Game/Skill/SkillFactory.h"

#include "BaseLib/Utils/Logger.h"
#include "Game/Bullet/BulletType.h"
#include "Game/Common/PooledAllocator.h"
#include "Game/Config/SkillType.h"
#include "Game/Skill/BulletCrossAction.h"
#include "Game/Skill/BulletNormalAction.h"
#include "Game/Skill/BulletSalvoAction.h"
#include "Game/Skill/BulletScatterAction.h"
#include "Game/Skill/EffectAttackSkillAction.h"
#include "Game/Skill/HpRecoverSkillAction.h"
#include "Game/Skill/IceFireSkillAction.h"
#include "Game/Skill/LaserSampleSkillAction.h"
#include "Game/Skill/MonsterAttackSkillAction.h"

namespace Game {

namespace {

// A function-local static is built on first use, so a factory can be set even from another file's
// static initialisation. The reference matters: SetFactory assigns to the very object that
// CreateSkillAction reads.
SkillFactory::Factory& InstalledFactory() {
    static SkillFactory::Factory factory;
    return factory;
}

}  // namespace

void SkillFactory::SetFactory(Factory factory) { InstalledFactory() = std::move(factory); }

bool SkillFactory::HasFactory() { return static_cast<bool>(InstalledFactory()); }

std::shared_ptr<SkillActionBase> SkillFactory::CreateSkillAction(const std::shared_ptr<SkillData>& skillData) {
    if (!skillData || !skillData->Def) return nullptr;
    // The installed factory's answer is final: a nullptr from it is passed on, with no second try
    // here. A factory that replaces only some skills can call CreateBuiltIn for the rest, which
    // never comes back to the factory.
    if (InstalledFactory()) return InstalledFactory()(skillData);
    return CreateBuiltIn(skillData);
}

std::shared_ptr<SkillActionBase> SkillFactory::CreateBuiltIn(const std::shared_ptr<SkillData>& skillData) {
    if (!skillData || !skillData->Def) return nullptr;
    // The cast accepts a number that has no enumerator; no case matches it then, and control
    // reaches the last return.
    switch (static_cast<Game::SkillType>(skillData->Def->SkillType)) {
        case Game::SkillType::Bullet:
            switch (skillData->Def->BulletType) {
                case BulletType::Salvo: return CreateBulletAction(BulletAction::Salvo, skillData);
                case BulletType::Scatter: return CreateBulletAction(BulletAction::Scatter, skillData);
                case BulletType::Normal:
                case BulletType::SkyTrajectory:
                case BulletType::PingPong:
                case BulletType::RollBall:
                case BulletType::NavalMine:
                // These types share one action class, which receives the whole skillData and so
                // can still read the bullet type from it.
                case BulletType::Lava: return CreateBulletAction(BulletAction::Normal, skillData);
                default:
                    BaseLib::Logger::LogError("未识别的子弹类型");
                    return nullptr;
            }
        case Game::SkillType::MonsterAttack: return std::make_shared<MonsterAttackSkillAction>(skillData);
        case Game::SkillType::Laser: return std::make_shared<LaserSampleSkillAction>(skillData);
        case Game::SkillType::IceFire: return std::make_shared<IceFireSkillAction>(skillData);
        case Game::SkillType::EffectAttack: return std::make_shared<EffectAttackSkillAction>(skillData);
        case Game::SkillType::HpRecover: return std::make_shared<HpRecoverSkillAction>(skillData);
    }
    return nullptr;
}

std::shared_ptr<SkillActionBase> SkillFactory::CreateBulletAction(BulletAction kind,
                                                                  const std::shared_ptr<SkillData>& skillData) {
    // One action per cast, several casts a second: on pooled memory, so that a cast allocates nothing.
    switch (kind) {
        case BulletAction::Normal: return MakePooled<BulletNormalAction>(skillData);
        case BulletAction::Salvo: return MakePooled<BulletSalvoAction>(skillData);
        case BulletAction::Scatter: return MakePooled<BulletScatterAction>(skillData);
        case BulletAction::Gear: return MakePooled<BulletGearAction>(skillData);
        case BulletAction::Cross: return MakePooled<BulletCrossAction>(skillData);
    }
    // Reached only by a value cast from outside the enum, as each enumerator returns above.
    return nullptr;
}

bool SkillFactory::ParseBulletAction(std::string_view name, BulletAction& kind) {
    static constexpr std::pair<std::string_view, BulletAction> kNames[] = {
        {"normal", BulletAction::Normal}, {"salvo", BulletAction::Salvo}, {"scatter", BulletAction::Scatter},
        {"gear", BulletAction::Gear},     {"cross", BulletAction::Cross}};
    // The comparison is exact, so "Gear" is not found. On false, kind keeps the value the caller
    // gave it.
    for (const auto& [n, k] : kNames)
        if (n == name) {
            kind = k;
            return true;
        }
    return false;
}

}  // namespace Game
