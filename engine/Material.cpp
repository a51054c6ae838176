/*
 * Stores shader properties in three separate maps, one per kind, written through Put and read
 * through Read. One name can hold a float, a colour and an offset at once.
 */
#include "engine/Material.h"

namespace engine {

namespace {
template <class M, class V>
void Put(M& map, std::string_view key, V value) {
    // Searches by view, so a string is built only when the property is first set.
    auto it = map.find(key);
    if (it == map.end())
        map.emplace(std::string(key), value);
    else
        it->second = value;
}
template <class M, class V>
V Read(const M& map, std::string_view key, V def) {
    auto it = map.find(key);
    // A missing name yields the default without being inserted, so reading does not change
    // HasProperty, which is how to tell a stored 0 from an unset float.
    return it == map.end() ? def : it->second;
}
}  // namespace

bool Material::HasProperty(std::string_view property) const {
    return m_floats.find(property) != m_floats.end() || m_colors.find(property) != m_colors.end() ||
           m_offsets.find(property) != m_offsets.end();
}

void Material::SetFloat(std::string_view property, float value) { Put(m_floats, property, value); }
float Material::GetFloat(std::string_view property) const { return Read(m_floats, property, 0.0f); }
void Material::SetColor(std::string_view property, Color value) { Put(m_colors, property, value); }
Color Material::GetColor(std::string_view property) const { return Read(m_colors, property, Color::Clear()); }
void Material::SetTextureOffset(std::string_view property, Vector2 offset) { Put(m_offsets, property, offset); }
Vector2 Material::GetTextureOffset(std::string_view property) const {
    return Read(m_offsets, property, Vector2{});
}

}  // namespace engine
