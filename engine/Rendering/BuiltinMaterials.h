// Materials that ship inside the application itself rather than in a content package, addressed by
// a resource path such as "Materials/OutlineMask". The application registers them at start-up (tests
// register their own); Load hands out the registered asset as it is, so a caller that changes it
// copies it first. Registrations survive Application::Reset; Clear drops them. Main thread only.
//
// Built in from the start: the grey UI material, "Gray" with the shader "UI/Gray", at
// "Materials/Gray" (Load hands it out while nothing else is registered there). The desktop renderer
// draws a graphic with a grey material (IsGray: one whose shader is "UI/Gray", so copies and
// materials of that shader made elsewhere count) in the luminance of its colour and sprite.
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

    static constexpr std::string_view kGrayName = "Gray";
    static constexpr std::string_view kGrayShader = "UI/Gray";
    static constexpr std::string_view kGrayPath = "Materials/Gray";
    // The built-in grey UI material (one shared instance).
    static const std::shared_ptr<Material>& Gray();
    static bool IsGray(const Material& material) { return material.ShaderName() == kGrayShader; }
};

}  // namespace engine
