// Whole-file writes that a crash cannot leave half done: readers see the old content or the new one.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class AtomicFile {
public:
    // Writes `bytes` to `path`: creates the folder when missing, writes a temporary file
    // "<name>.tmpXXXXXX" in the same folder, flushes and syncs it, renames it over `path` and syncs
    // the folder. An existing target keeps its permission bits; a new one gets rw-r--r--.
    // On failure the target is left as it was, the temporary file is removed, false is returned and
    // `error` (when given) says why. Nothing is logged here.
    static bool Write(const std::string& path, std::span<const uint8_t> bytes, std::string* error = nullptr);
    static bool Write(const std::string& path, std::string_view text, std::string* error = nullptr);

    // The part of a temporary file's name between the target's name and the random letters.
    static constexpr const char* kTempInfix = ".tmp";
};

}  // namespace engine
