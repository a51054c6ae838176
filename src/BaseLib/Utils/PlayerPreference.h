// The integer preferences of the player, over the engine's preference store.
#pragma once

#include <cstdint>
#include <string_view>

namespace BaseLib {

class PlayerPreference {
public:
    // The stored integer of `key`, or `defaultValue` when none is stored.
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    // Stores the integer; kept in memory until Save().
    static void SetInt(std::string_view key, int32_t value);
    // Writes the preferences to storage now; false when that failed (logged by the store).
    static bool Save();
    // Removes every stored preference.
    static void DeleteAll();
};

}  // namespace BaseLib
