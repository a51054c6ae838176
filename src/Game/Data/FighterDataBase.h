// The record of every unit that fights (heroes, monsters, the wall) and the attribute model of the
// battle: how a named attribute is put together from the base value, the battle-wide bonuses, the
// buffs and the skill or buff that deals a hit, and how a hit's damage follows from the attacker's
// and the target's attributes.
//
// Arithmetic is single-precision. Float results become hit points and damage by truncation toward
// zero, attacks go to the nearest integer with ties to the even one, both through MathUtil's
// saturating conversions, so no value at the int32 edges is undefined.
//
// Guards of this record, each logged once per record where a table or a bonus is at fault:
//   - a hero skin outside the chapter's TowerQualityAdd list gives the quality factor 1;
//   - a non-positive attack-speed divisor leaves the cool-down unscaled by the attack speed;
//   - a damage-taken rate below -1 deals 0, never a heal;
//   - a falling maximum leaves a living fighter at least 1 hit point (only hits kill);
//   - a negative hit (a heal) never lifts the shield above the maximum.
//
// Main thread only. The attribute reads of a hit allocate nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Game/Common/OrderedMap.h"
#include "Game/Data/AttributeMap.h"
#include "Game/Data/UnitDataBase.h"

namespace Game {

class SkillData;
class BuffData;
struct BuffDef;
struct DamageEntry;
class DamageReport;

class FighterDataBase : public UnitDataBase {
public:
    // The path of a monster, built by the battle-run model: the points (the first is the spawn
    // point), the movement kind and height.
    struct MonsterMoveData {
        std::vector<engine::Vector3> MovePosList;
        int32_t MoveType = 0;
        float MoveHeight = 0;
    };
    // (skill id, resource index) pairs of a fighter's configuration.
    using SkillList = std::vector<std::pair<int32_t, int32_t>>;

    static constexpr int32_t kRoleHeroCfgId = 2001;

    int32_t CurHp = 0;
    int32_t MaxHp = 0;
    int32_t CurShield = 0;
    float MoveSpeed = 0;    // derived, refreshed from the attributes
    float AttackRange = 0;  // derived, refreshed from the attributes
    int32_t CfgId = 0;      // hero or monster row id; 2001 is the player's own role hero
    std::string DamageSkin;
    int32_t HeroSkin = 1;  // 1-based skin level
    int32_t StrategyType = 0;
    std::optional<MonsterMoveData> MoveData;  // none for heroes
    std::vector<std::shared_ptr<Game::SkillData>> SkillDataList;
    std::string BehaviourRes;

    ~FighterDataBase() override;

    // ---- configuration
    // Sets the names and scale, adds every attribute (each refreshes the derived values), builds a
    // skill for every pair with a skill id above 0 (a skill whose row or resource record is missing
    // is logged and left out), then starts at full hit points without shield.
    void InitConfig(const std::string& modelRes, const std::string& behaviourRes, float scale, const AttributeMap& attrs,
                    const SkillList* skillList);
    void AddAttributeBase(AttributeType attributeKey, float value);
    // The base value (0 when absent); derived records add the battle-wide bonuses unless `onlyBase`.
    virtual float GetAttributeBase(AttributeType attributeKey, bool onlyBase) const;
    const AttributeMap& BaseAttributes() const { return _attributes; }

    // ---- attribute model
    // The effective attribute; `damageEntry` may be null.
    float GetAttribute(AttributeType type, const DamageEntry* damageEntry = nullptr) const;
    // Attack of one hit: Attack x AttackRate x quality factor, nearest integer (ties to even), at
    // least 1.
    virtual int32_t GetAttack(const DamageEntry* damageEntry) const;
    float GetQualityAdd() const;
    float GetMaxHp() const;
    virtual float GetMoveSpeed() const;
    float GetAttackRange() const;
    // Seconds: the skill's SkillCd x (1 + SkillCdRate) / (1 + AttackSpeedRate).
    float GetSkillCd(const Game::SkillData& skillData) const;
    // Recomputes MoveSpeed, AttackRange and MaxHp; CurHp moves by the change of the maximum.
    virtual void RefreshAttribute();
    // The damage this fighter deals to `target` (a pooled report, see DamageReport).
    virtual DamageReport* CalcAttackDamage(FighterDataBase& target, const DamageEntry& damageEntry);
    // A monster record of boss type.
    virtual bool IsBoss() const { return false; }

    // ---- hit points
    void DecCurHp(int32_t decHp);
    void AddCurHp(int32_t addHp);
    void AddCurShield(int32_t add);
    bool IsFullHp() const { return CurHp == MaxHp; }

    // ---- buffs
    // The buff stored under the row's id; a new one is built and stored when absent. nullptr when the
    // row is missing (logged).
    Game::BuffData* AddBuff(const BuffDef* cfg, Game::SkillData* skillData);
    void RemoveBuff(int32_t buffId);
    bool ContainsKindBuff(int32_t buffKind) const;
    // The buffs in map order.
    const OrderedMap<int32_t, std::shared_ptr<Game::BuffData>>& BuffDataList() const { return _buffData; }
    Game::BuffData* GetBuff(int32_t buffId) const;

    // Clears base attributes, buffs and skills and the uid, for the record's pool.
    void ResetData() override;

protected:
    explicit FighterDataBase(Game::UnitType type);

    // Once-per-record flags of the logged guards.
    mutable bool m_loggedQuality = false;
    mutable bool m_loggedCdDivisor = false;
    mutable bool m_loggedHitRate = false;

private:
    OrderedMap<int32_t, std::shared_ptr<Game::BuffData>> _buffData;
    AttributeMap _attributes;
};

}  // namespace Game
