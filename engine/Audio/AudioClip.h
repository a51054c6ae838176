// A sound clip: a name and its length in seconds. The headless back end plays nothing; it only
// needs the length to know when a clip has finished.
#pragma once

#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds at normal speed
};

}  // namespace engine
