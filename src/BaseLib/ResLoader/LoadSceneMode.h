// How a scene load treats the scenes already loaded. The engine loads scenes in single mode only:
// the new scene replaces the active one (objects kept with DontDestroyOnLoad stay).
#pragma once

#include <cstdint>

namespace BaseLib {

enum class LoadSceneMode : uint8_t { Single };

}  // namespace BaseLib
