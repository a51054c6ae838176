// Materials that ship inside the application itself rather than in a content package, addressed by
// a resource path such as "Materials/OutlineMask". The application registers them at start-up (tests
// register their own); Load hands out the registered asset as it is, so a caller that changes it
// copies it first. Registrations survive Application::Reset; Clear drops them. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Rendering/Material.h"

namespace engine {

class BuiltinMaterials {
public:
    // Registers (or replaces) the material at `path`; a null material removes the path.
    static void Register(std::string path, std::shared_ptr<Material> material);
    // The material registered at `path`, or nullptr.
    static std::shared_ptr<Material> Load(std::string_view path);
    static void Clear();
};

}  // namespace engine
