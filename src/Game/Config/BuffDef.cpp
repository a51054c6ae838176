/*
 * Decodes one binary buff row, moving a shared cursor through the cells in file order; the
 * attribute text is converted last.
 */
#include "Game/Config/BuffDef.h"

#include "BaseLib/ConfigHelper/ByteUtil.h"
#include "BaseLib/ConfigHelper/ConfigHelper.h"

namespace Game {

using BaseLib::ByteUtil;
using BaseLib::ConfigHelper;

bool BuffDef::Parse(std::span<const uint8_t> bytes, int32_t& index) {
    ID = ByteUtil::ReadSignedInt(bytes, index);
    Type = ByteUtil::ReadSignedInt(bytes, index);
    Kind = ByteUtil::ReadSignedInt(bytes, index);
    TriggerRate = ByteUtil::ReadFloat(bytes, index);
    UnitType = ByteUtil::ReadSignedInt(bytes, index);
    Interval = ByteUtil::ReadFloat(bytes, index);
    Duration = ByteUtil::ReadFloat(bytes, index);
    Effect = ByteUtil::ReadString(bytes, index);
    Damage = ByteUtil::ReadFloat(bytes, index);
    std::string attrs = ByteUtil::ReadString(bytes, index);
    // One check covers every read above, because index carries the failure. A false return leaves
    // the fields already assigned.
    if (ByteUtil::Failed(index)) return false;
    return ConfigHelper::ReadMap(attrs, "Key,Value", "string,float", AttrList);
}

}  // namespace Game
