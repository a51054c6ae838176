// The persistent key-value preferences of the player: integers, floats and texts by key.
//
// Values live in memory and are loaded lazily, on first use, from "prefs.json" in the data root
// (Paths::DataRoot() at the time of loading). Save() writes them through AtomicFile, so a crash never
// leaves a half-written file. A file that cannot be read or parsed is logged as an error and treated
// as empty; a copy of it is kept as "prefs.json.bad" so that its content is not lost when the next
// Save() replaces it.
//
// A key holds one value of one type; Set of another type replaces it. Get of a key that holds a
// value of another type answers the default. Floats that are not finite are not written by Save().
// Meant for the main thread; every call takes a lock, so other threads are safe too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes every preference to storage now. False (and an error in the log) when the file could
    // not be written; the values stay in memory.
    static bool Save();

    // Where the preferences are (or will be) stored.
    static std::string FilePath();
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kBadCopySuffix = ".bad";

    // Forgets everything in memory without saving, as a restart of the program would; the next call
    // loads the file again from the data root of that moment.
    static void ReloadForTests();
};

}  // namespace engine
