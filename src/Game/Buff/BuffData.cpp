/*
 * Builds buff records from a table row and a skill, and takes them back for reuse. Construction
 * draws a record from one shared pool and parses its attributes afresh; Collect drops the row and
 * the skill before it puts the record back.
 */
#include "Game/Buff/BuffData.h"

#include <string>

#include "BaseLib/Utils/Logger.h"
#include "Game/Common/BattleUtil.h"
#include "Game/Common/RecordPool.h"
#include "Game/Config/BuffType.h"
#include "Game/Manager/SkillAttributesManager.h"

namespace Game {

namespace {

RecordPool<BuffData>& BuffDataPool() {
    static RecordPool<BuffData> pool;
    return pool;
}

}  // namespace

std::shared_ptr<BuffData> BuffData::ConstructBuffData(const BuffDef* def, std::shared_ptr<Game::SkillData> skillData) {
    std::shared_ptr<BuffData> data = BuffDataPool().Take();
    if (!data->InitBuff(def, std::move(skillData))) return nullptr;
    return data;
}

bool BuffData::InitBuff(const BuffDef* def, std::shared_ptr<Game::SkillData> skillData) {
    Def = def;
    if (!def) {
        BaseLib::Logger::LogMagenta("BuffData.InitBuff() => buff配置找不到");
        return false;
    }
    m_skillData = std::move(skillData);
    ParseAttributes();
    return true;
}

void BuffData::ParseAttributes() {
    // A pooled record still holds its previous buff's attributes, since Collect leaves them;
    // without this clear they would mix with the new ones.
    _attrsDict.Clear();
    if (!Def) return;
    BattleUtil::ParseAttrList(_attrsDict, Def->AttrList, "Buff " + std::to_string(Def->ID));
    if (const AttributeMap* extra = SkillAttributesManager::Instance().GetBuffAttributeList(Def->ID))
        for (int32_t i = 0; i < extra->Count(); ++i) AddAttribute(extra->At(i).type, extra->At(i).value);
}

float BuffData::GetBuffAttribute(AttributeType type) const {
    float v = _attrsDict.Get(type);
    // The scaling happens only on reading, so Attributes() still shows the raw value: 0.5 stored
    // with a Damage of 2 reads as 3 here.
    if (type == AttributeType::AttackRate && Def && Def->Type == BuffType::Damage) return (v + 1) * Def->Damage;
    return v;
}

float BuffData::GetBuffDuration(const FighterUnit* /*attacker*/) const { return Def ? Def->Duration : 0.0f; }

void BuffData::Collect(std::shared_ptr<BuffData> data) {
    if (!data) return;
    data->Reset();
    data->m_skillData.reset();
    BuffDataPool().Put(std::move(data));
}

void BuffData::ReleasePool() { BuffDataPool().Clear(); }

}  // namespace Game
