/*
 * Decodes one binary skill row in two stages: fixed-order reads through a shared cursor, then
 * conversion of the three text cells.
 */
#include "Game/Config/SkillDef.h"

#include "BaseLib/ConfigHelper/ByteUtil.h"
#include "BaseLib/ConfigHelper/ConfigHelper.h"

namespace Game {

using BaseLib::ByteUtil;
using BaseLib::ConfigHelper;

bool SkillDef::Parse(std::span<const uint8_t> bytes, int32_t& index) {
    ID = ByteUtil::ReadSignedInt(bytes, index);
    SkillType = ByteUtil::ReadSignedInt(bytes, index);
    DamageType = ByteUtil::ReadSignedInt(bytes, index);
    BulletType = ByteUtil::ReadSignedInt(bytes, index);
    // Held as text so that the cursor can pass the remaining cells first; moving this read would
    // shift every later column.
    std::string res = ByteUtil::ReadString(bytes, index);
    SkillCdType = ByteUtil::ReadSignedInt(bytes, index);
    SkillTime = ByteUtil::ReadFloat(bytes, index);
    SkillCd = ByteUtil::ReadFloat(bytes, index);
    BurstTime = ByteUtil::ReadFloat(bytes, index);
    SkillDamageBase = ByteUtil::ReadFloat(bytes, index);
    DamageTime = ByteUtil::ReadFloat(bytes, index);
    DamageCount = ByteUtil::ReadSignedInt(bytes, index);
    DamageRadius = ByteUtil::ReadFloat(bytes, index);
    BulletSpeed = ByteUtil::ReadFloat(bytes, index);
    std::string buffs = ByteUtil::ReadString(bytes, index);
    std::string attrs = ByteUtil::ReadString(bytes, index);
    if (ByteUtil::Failed(index)) return false;
    // The chain stops at the first refused cell: if buffs is refused, AttrList is not touched,
    // though the scalar fields and SkillConfigRes have already been processed.
    return ConfigHelper::ReadList(res, "string", SkillConfigRes) && ConfigHelper::ReadList(buffs, "int", SkillBuffs) &&
           ConfigHelper::ReadMap(attrs, "Key,Value", "string,float", AttrList);
}

}  // namespace Game
