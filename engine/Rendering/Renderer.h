// Base of the renderer stand-ins (MeshRenderer, SpriteRenderer, SkinnedMeshRenderer,
// TrailRenderer): materials, draw order and visibility flags that the game sets and reads; nothing
// is drawn.
//
// Materials: the shared materials are what the renderer was given (assets, possibly used by many
// renderers). Material()/Materials() hand out this renderer's own instances: on first access each
// material the renderer did not make itself is replaced by a copy named "<name> (Instance)", so
// changes never reach a shared asset or another renderer. Every setter keeps a material the renderer
// made as its own and treats anything else as shared. A copy of the renderer (Instantiate) uses the
// same materials as shared ones and makes its own instances when asked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/ComponentT.h"
#include "engine/Math/Math.h"
#include "engine/Rendering/Material.h"

namespace engine {

class Renderer : public Component {
public:
    using MaterialPtr = std::shared_ptr<engine::Material>;

    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    const std::string& SortingLayerName() const { return m_sortingLayerName; }  // "Default" unless set
    void SetSortingLayerName(std::string name) { m_sortingLayerName = std::move(name); }
    int SortingLayerID() const { return m_sortingLayerId; }
    void SetSortingLayerID(int id) { m_sortingLayerId = id; }
    bool CastShadows() const { return m_castShadows; }
    void SetCastShadows(bool on) { m_castShadows = on; }
    bool ReceiveShadows() const { return m_receiveShadows; }
    void SetReceiveShadows(bool on) { m_receiveShadows = on; }

    // The first material as it is, without making an instance; nullptr when there is none.
    MaterialPtr SharedMaterial() const { return m_materials.empty() ? nullptr : m_materials[0]; }
    void SetSharedMaterial(MaterialPtr m);
    const std::vector<MaterialPtr>& SharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);

    // This renderer's own instance of the first material (made on first access; a blank
    // "Default-Material (Instance)" when it has none).
    MaterialPtr Material();
    // The same as SetSharedMaterial.
    void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
    // This renderer's own instances of every material; null slots stay null.
    const std::vector<MaterialPtr>& Materials();
    // The same as SetSharedMaterials.
    void SetMaterials(std::vector<MaterialPtr> materials) { SetSharedMaterials(std::move(materials)); }
    int MaterialCount() const { return static_cast<int>(m_materials.size()); }
    // Whether the material in `slot` is an instance of this renderer.
    bool OwnsMaterial(int slot) const;

protected:
    Renderer() = default;
    Renderer(const Renderer& o);

private:
    void MakeOwn(size_t slot);
    bool IsOwnInstance(const MaterialPtr& m) const;

    std::vector<MaterialPtr> m_materials;
    std::vector<bool> m_owned;
    int m_sortingOrder = 0;
    std::string m_sortingLayerName = "Default";
    int m_sortingLayerId = 0;
    bool m_castShadows = true;
    bool m_receiveShadows = true;
};

}  // namespace engine
