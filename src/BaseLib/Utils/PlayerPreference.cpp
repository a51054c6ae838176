/*
 * Passes each call straight through to the engine's preference store and keeps no state of its
 * own, so values set here are shared with other users of that store.
 */
#include "BaseLib/Utils/PlayerPreference.h"

#include "engine/Platform/Preferences.h"

namespace BaseLib {

int32_t PlayerPreference::GetInt(std::string_view key, int32_t defaultValue) {
    return engine::Preferences::GetInt(key, defaultValue);
}
void PlayerPreference::SetInt(std::string_view key, int32_t value) { engine::Preferences::SetInt(key, value); }
bool PlayerPreference::Save() { return engine::Preferences::Save(); }
void PlayerPreference::DeleteAll() { engine::Preferences::DeleteAll(); }

}  // namespace BaseLib
