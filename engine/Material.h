// A material: a name and named shader properties (floats, colours, texture offsets). Copying makes an
// independent instance with the same values, which is how a renderer gets a material of its own.
// Property names are free-form; "_OutlineWidth" or "_MainTex" are the usual spellings.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : m_name(std::move(name)) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // True when the property was set under any of the three kinds.
    bool HasProperty(std::string_view property) const;

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;  // 0 when not set
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;  // clear (all 0) when not set
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view property) const;  // (0, 0) when not set

private:
    std::string m_name;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, Vector2, std::less<>> m_offsets;
};

}  // namespace engine
