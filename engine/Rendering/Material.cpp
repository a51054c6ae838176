/*
 * Stores a material's properties as a flat list of records searched by integer id. Names become
 * ids through one table shared by all materials and guarded by a mutex; the property list itself
 * has no lock. Setters go through Get, which adds a missing record, while getters use Find and
 * answer a default.
 */
#include "engine/Rendering/Material.h"

#include <mutex>

#include "engine/Support/StringHash.h"

namespace engine {

namespace {
struct Ids {
    std::mutex mu;
    StringMap<int> ids;  // looked up without a copy
};
Ids& TheIds() {
    static Ids ids;
    return ids;
}
}  // namespace

Material::Material(std::string name, std::string shaderName) : m_name(std::move(name)), m_shader(std::move(shaderName)) {}

// The Object base is default-constructed, so the copy takes over nothing from the original's base
// part.
Material::Material(const Material& other)
    : Object(), m_name(other.m_name), m_shader(other.m_shader), m_properties(other.m_properties) {}

std::shared_ptr<Material> Material::Instantiate(const Material& original) {
    return std::make_shared<Material>(original);
}

int Material::PropertyToID(std::string_view name) {
    Ids& ids = TheIds();
    std::lock_guard lk(ids.mu);
    auto it = ids.ids.find(name);
    if (it != ids.ids.end()) return it->second;
    // Ids count up from 1 and entries are never removed, so none is handed out twice: with two
    // names known, the next gets 3.
    int id = static_cast<int>(ids.ids.size()) + 1;
    ids.ids.emplace(std::string(name), id);
    return id;
}

Material::Property* Material::Find(int id) {
    for (auto& p : m_properties)
        if (p.id == id) return &p;
    return nullptr;
}

const Material::Property* Material::Find(int id) const {
    for (const auto& p : m_properties)
        if (p.id == id) return &p;
    return nullptr;
}

// Returns the record for the id, adding one if absent. An existing record changes kind but keeps
// its other fields, so setting a texture's offset leaves its name and scale alone. Use the
// reference at once: a later addition may move the vector's storage.
Material::Property& Material::Get(int id, Kind kind) {
    if (Property* p = Find(id)) {
        p->kind = kind;
        return *p;
    }
    m_properties.push_back(Property{id, kind, {}, {}, {0, 0}, {1, 1}});
    return m_properties.back();
}

bool Material::HasProperty(int id) const { return Find(id) != nullptr; }

void Material::SetFloat(int id, float v) { Get(id, Kind::Float).value = {v, 0, 0, 0}; }

// The kind is not checked: after SetColor with a red of 0.5, GetFloat of the same id answers 0.5.
float Material::GetFloat(int id) const {
    const Property* p = Find(id);
    return p ? p->value.x : 0.0f;
}

void Material::SetColor(int id, Color c) { Get(id, Kind::Color).value = {c.r, c.g, c.b, c.a}; }

Color Material::GetColor(int id) const {
    const Property* p = Find(id);
    return p ? Color{p->value.x, p->value.y, p->value.z, p->value.w} : Color::Clear();
}

void Material::SetVector(int id, Vector4 v) { Get(id, Kind::Vector).value = v; }

Vector4 Material::GetVector(int id) const {
    const Property* p = Find(id);
    return p ? p->value : Vector4{};
}

void Material::SetTexture(std::string_view name, std::string texture) {
    Get(PropertyToID(name), Kind::Texture).texture = std::move(texture);
}

std::string Material::GetTexture(std::string_view name) const {
    // Asking for an unknown name gives it an id in the shared table but adds no property to this
    // material.
    const Property* p = Find(PropertyToID(name));
    return p ? p->texture : std::string();
}

void Material::SetTextureOffset(int id, Vector2 offset) { Get(id, Kind::Texture).offset = offset; }

Vector2 Material::GetTextureOffset(int id) const {
    const Property* p = Find(id);
    return p ? p->offset : Vector2{0, 0};
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) { Get(PropertyToID(name), Kind::Texture).scale = scale; }

Vector2 Material::GetTextureScale(std::string_view name) const {
    const Property* p = Find(PropertyToID(name));
    return p ? p->scale : Vector2{1, 1};
}

void Material::CopyPropertiesFrom(const Material& other) {
    if (&other != this) m_properties = other.m_properties;
}

}  // namespace engine
