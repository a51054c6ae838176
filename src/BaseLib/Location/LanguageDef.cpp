/*
 * Reads the id and then the text, in stored order, because each read continues at the index the
 * one before it left.
 */
#include "BaseLib/Location/LanguageDef.h"

#include "BaseLib/ConfigHelper/ByteUtil.h"

namespace BaseLib {

bool LanguageDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    ID = ByteUtil::ReadSignedInt(bytes, byteIndex);
    Lang = ByteUtil::ReadString(bytes, byteIndex);
    return !ByteUtil::Failed(byteIndex);
}

}  // namespace BaseLib
