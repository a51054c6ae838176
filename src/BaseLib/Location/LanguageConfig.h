// The language table of the current language ("Lang_CN", "Lang_EN", ... in the table byte format of
// the configuration tables). It follows the table conventions (a class-wide map of rows by ID,
// Deserialize, Get, GetDefDic) but is loaded by LocationManager, not by ConfigManager: one table at
// a time, whichever language is current.
#pragma once

#include <cstdint>
#include <span>

#include "BaseLib/ConfigHelper/ConfigDefDic.h"
#include "BaseLib/Location/LanguageDef.h"

namespace BaseLib {

class LanguageConfig {
public:
    using DefDic = ConfigDefDic<LanguageDef>;

    // Replaces every row with those of the file. False (logged) when the file is damaged; the rows
    // read before the damage stay.
    bool Deserialize(std::span<const uint8_t> bytes);

    // The row with that id, or nullptr.
    static const LanguageDef* Get(int32_t ID);
    // Every row, in file order.
    static const DefDic& GetDefDic();
    // Tests only: no rows.
    static void ClearForTests();

private:
    static DefDic& _defDic();
};

}  // namespace BaseLib
