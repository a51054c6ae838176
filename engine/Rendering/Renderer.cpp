/*
 * Gives out material instances lazily, keeping m_owned parallel to m_materials so that a slot is
 * copied only while it is still shared. The setters look up incoming materials among the current
 * slots and carry their ownership along.
 */
#include "engine/Rendering/Renderer.h"

namespace engine {

// The copy points at the same materials, so its slots all start as not owned, even those the
// source owned.
Renderer::Renderer(const Renderer& o)
    : Component(o),
      m_materials(o.m_materials),
      m_owned(o.m_materials.size(), false),
      m_sortingOrder(o.m_sortingOrder),
      m_sortingLayerName(o.m_sortingLayerName),
      m_sortingLayerId(o.m_sortingLayerId),
      m_castShadows(o.m_castShadows),
      m_receiveShadows(o.m_receiveShadows) {}

bool Renderer::IsOwnInstance(const MaterialPtr& m) const {
    if (!m) return false;
    for (size_t i = 0; i < m_materials.size(); ++i)
        if (m_owned[i] && m_materials[i] == m) return true;
    return false;
}

void Renderer::SetSharedMaterial(MaterialPtr m) {
    bool own = IsOwnInstance(m);
    if (m_materials.empty()) {
        m_materials.push_back(std::move(m));
        m_owned.push_back(own);
    } else {
        m_materials[0] = std::move(m);
        m_owned[0] = own;
    }
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    // Flags are worked out against the old slots, so going from {A owned, B shared} to {B, A}
    // gives {false, true}.
    std::vector<bool> owned(materials.size());
    for (size_t i = 0; i < materials.size(); ++i) owned[i] = IsOwnInstance(materials[i]);
    m_materials = std::move(materials);
    m_owned = std::move(owned);
}

void Renderer::MakeOwn(size_t slot) {
    if (m_owned[slot] || !m_materials[slot]) return;
    auto copy = std::make_shared<engine::Material>(*m_materials[slot]);
    copy->SetName(m_materials[slot]->Name() + " (Instance)");
    m_materials[slot] = std::move(copy);
    m_owned[slot] = true;
}

Renderer::MaterialPtr Renderer::Material() {
    if (m_materials.empty() || !m_materials[0]) {
        SetSharedMaterial(std::make_shared<engine::Material>("Default-Material (Instance)"));
        // SetSharedMaterial has marked the new material as shared, because no slot held it;
        // without this line the next call would copy it.
        m_owned[0] = true;
        return m_materials[0];
    }
    MakeOwn(0);
    return m_materials[0];
}

const std::vector<Renderer::MaterialPtr>& Renderer::Materials() {
    for (size_t i = 0; i < m_materials.size(); ++i) MakeOwn(i);
    return m_materials;
}

bool Renderer::OwnsMaterial(int slot) const {
    return slot >= 0 && static_cast<size_t>(slot) < m_owned.size() && m_owned[static_cast<size_t>(slot)];
}

}  // namespace engine
