/*
 * Writes bytes to a scratch file, aborting through Broken when the file cannot be opened or the
 * write reports failure.
 */
#include "FuzzSupport.h"

#include <fstream>

namespace fuzzsupport {

void WriteFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) Broken("cannot write a scratch file");
}

}  // namespace fuzzsupport
