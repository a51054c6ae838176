// A material: a name, a shader name and named properties (floats, colours, vectors, textures with
// their offset and scale). Headless: nothing is drawn; what the game sets can be read back.
// Materials are shared assets held by std::shared_ptr; copying one (`Material copy(original)` or
// Instantiate) makes a new, independent instance with the same values. Property names are turned
// into ids once (PropertyToID), so hot paths may pass the id.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math/Math.h"
#include "engine/Core/Object.h"

namespace engine {

class Material : public Object {
public:
    explicit Material(std::string name = "Material", std::string shaderName = {});
    Material(const Material& other);  // a new instance with the same name and values
    Material& operator=(const Material&) = delete;

    // A new instance with the same name and values.
    static std::shared_ptr<Material> Instantiate(const Material& original);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& ShaderName() const { return m_shader; }
    void SetShaderName(std::string name) { m_shader = std::move(name); }

    // The id of a property name, the same for the whole run.
    static int PropertyToID(std::string_view name);

    // True when a property of that name was declared or set (of any kind).
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }
    bool HasProperty(int id) const;

    void SetFloat(std::string_view name, float v) { SetFloat(PropertyToID(name), v); }
    void SetFloat(int id, float v);
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    float GetFloat(int id) const;  // 0 when unset
    void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }

    void SetColor(std::string_view name, Color c) { SetColor(PropertyToID(name), c); }
    void SetColor(int id, Color c);
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    Color GetColor(int id) const;  // (0, 0, 0, 0) when unset
    // The "_Color" property.
    Color GetMainColor() const { return GetColor("_Color"); }
    void SetMainColor(Color c) { SetColor("_Color", c); }

    void SetVector(std::string_view name, Vector4 v) { SetVector(PropertyToID(name), v); }
    void SetVector(int id, Vector4 v);
    Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToID(name)); }
    Vector4 GetVector(int id) const;

    // Textures by resource name; the offset and scale belong to the texture property.
    void SetTexture(std::string_view name, std::string texture);
    std::string GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset) { SetTextureOffset(PropertyToID(name), offset); }
    void SetTextureOffset(int id, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const { return GetTextureOffset(PropertyToID(name)); }
    Vector2 GetTextureOffset(int id) const;  // (0, 0) when unset
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureScale(std::string_view name) const;  // (1, 1) when unset
    // The "_MainTex" texture's offset.
    Vector2 MainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }

    // Copies every property of `other` into this one (the name stays).
    void CopyPropertiesFrom(const Material& other);

private:
    enum class Kind { Float, Color, Vector, Texture };
    struct Property {
        int id;
        Kind kind;
        Vector4 value;            // float in x; colour r g b a in x y z w
        std::string texture;      // textures
        Vector2 offset{0, 0};     // textures
        Vector2 scale{1, 1};      // textures
    };
    Property* Find(int id);
    const Property* Find(int id) const;
    Property& Get(int id, Kind kind);

    std::string m_name;
    std::string m_shader;
    std::vector<Property> m_properties;
};

}  // namespace engine
