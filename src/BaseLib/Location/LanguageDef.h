// A row of a language table (LanguageConfig): the text id and the text in that language. `Lang`
// may hold composite-format placeholders ({0}, {1}, ...) filled by LocationManager::FormatLanguage.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace BaseLib {

struct LanguageDef {
    int32_t ID = 0;
    std::string Lang;

    // Reads ID (signed 32-bit) and Lang (a text field) at `byteIndex` and moves it past them; a read
    // past the end leaves the index failed (ByteUtil::Failed).
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

}  // namespace BaseLib
