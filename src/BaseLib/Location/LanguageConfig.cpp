/*
 * Keeps the language rows in one static map, created on first use. Deserialize is an instance
 * method but fills that same map, so all instances and the static look-ups share its rows.
 */
#include "BaseLib/Location/LanguageConfig.h"

#include "BaseLib/ConfigHelper/ConfigTable.h"

namespace BaseLib {

LanguageConfig::DefDic& LanguageConfig::_defDic() {
    static DefDic dic;
    return dic;
}

bool LanguageConfig::Deserialize(std::span<const uint8_t> bytes) { return ReadConfigRows("Language", bytes, _defDic()); }

const LanguageDef* LanguageConfig::Get(int32_t ID) { return _defDic().Get(ID); }

const LanguageConfig::DefDic& LanguageConfig::GetDefDic() { return _defDic(); }

void LanguageConfig::ClearForTests() { _defDic().Clear(); }

}  // namespace BaseLib
