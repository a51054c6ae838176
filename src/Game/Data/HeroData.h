// The record of a hero (the player's own role hero included). Records are pooled: Create takes one
// from the pool or makes one; the battle hands none back while it runs, so in practice every hero
// gets a fresh record. Attribute reads include the battle manager's bonuses for the hero's kind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Game/Data/FighterDataBase.h"
#include "Game/Data/RangeType.h"

namespace Game {

class HeroData : public FighterDataBase {
public:
    // The arguments of InitConfig.
    struct ConfigArgs {
        std::string ModelRes;
        std::string BehaviourRes;
        float Scale = 1;
        AttributeMap Attrs;
        Game::FighterDataBase::SkillList SkillList;
        int32_t HeroSKin = 1;
        bool Invincible = false;
    };

    int32_t SearchType = 0;  // 1 nearest monster, 2 random monster in range, other values no search
    Game::RangeType RangeType = Game::RangeType::Circle;
    bool NeedRot = false;
    int32_t MergeLevel = 0;
    int32_t Shape = 0;
    int32_t AttackNum = 0;
    float BirthTime = 0;  // battle time at InitData

    HeroData() : FighterDataBase(Game::UnitType::Hero) {}

    static std::shared_ptr<HeroData> Create(int64_t uid, int32_t cfgId, engine::Vector3 pos);
    HeroData& InitData(int64_t uid, int32_t cfgId, engine::Vector3 pos);
    // Skin, invincibility (5 s of battle time from now) and the base configuration.
    void InitConfig(const ConfigArgs& args);
    bool IsInvincible() const;

    float GetAttributeBase(AttributeType attributeKey, bool onlyBase) const override;

    static void Collect(std::shared_ptr<HeroData> data);
    static void ReleasePool();
    static size_t PoolCount();

private:
    float _invincibleTime = 0;
};

}  // namespace Game
