// Draws a coloured outline around a 3D model: while enabled, every renderer of the object and its
// descendants draws two extra materials, this component's own copies of the built-in materials
// "Materials/OutlineMask" and "Materials/OutlineFill". The fill pass widens the model along smoothed
// normals that the component stores once per mesh in texture-coordinate channel 3 (computed here,
// or baked on the content side when precomputeOutline is set).
//
// Life: initialised on the first enable (renderers taken, materials copied, meshes prepared); the
// outline shows while enabled; both copies go with the component. Meshes stay prepared for the
// whole run, shared by all outline components, also after a component is destroyed.
// Changing a setting schedules one material update for the next frame when the object is active
// (several changes in one frame cause one update); on an inactive object the value waits for the
// next update.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "BaseLib/Outline3D/ListVector3.h"
#include "engine/Routines/CancellationScope.h"
#include "engine/Core/ComponentT.h"
#include "engine/Math/Math.h"
#include "engine/Core/Object.h"
#include "engine/Rendering/CompareFunction.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/Mesh.h"
#include "engine/Rendering/Renderer.h"
#include "engine/Routines/Task.h"

namespace BaseLib {

class Outline3D : public engine::ComponentT<Outline3D> {
public:
    static constexpr const char* kMaskMaterialPath = "Materials/OutlineMask";
    static constexpr const char* kFillMaterialPath = "Materials/OutlineFill";
    static constexpr int kSmoothNormalChannel = 3;

    // ---- settings (content) ----
    engine::CompareFunction maskMode = engine::CompareFunction::Disabled;
    engine::CompareFunction fillMode = engine::CompareFunction::Disabled;
    engine::Color outlineColor{1, 0.92156863f, 0.015686275f, 1};
    float outlineWidth = 3;
    bool precomputeOutline = false;
    std::vector<std::shared_ptr<engine::Mesh>> bakeKeys;
    std::vector<ListVector3> bakeValues;  // the smoothed normals of bakeKeys[i] at index i

    // ---- state ----
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::shared_ptr<engine::Material> outlineMaskMaterial;
    std::shared_ptr<engine::Material> outlineFillMaterial;
    bool needsUpdate = false;
    bool initFlag = false;

    Outline3D() = default;
    // Copies the settings only; the copy initialises itself when first enabled.
    Outline3D(const Outline3D& o);

    engine::CompareFunction MaskMode() const { return maskMode; }
    void SetMaskMode(engine::CompareFunction v);
    engine::CompareFunction FillMode() const { return fillMode; }
    void SetFillMode(engine::CompareFunction v);
    engine::Color OutlineColor() const { return outlineColor; }
    void SetOutlineColor(engine::Color v);
    float OutlineWidth() const { return outlineWidth; }
    void SetOutlineWidth(float v);

    // When the object is active and no update is pending: marks one pending and starts the update
    // routine (next frame: "_OutlineColor", "_ZTest" and "_OutlineWidth" on the copies).
    void UpdateMaterialProperties();
    // Takes the renderers, copies the two outline materials (a missing one is logged and left
    // out), prepares the meshes and schedules a material update.
    void init();
    // Stores the smoothed normals of every not yet prepared mesh of the object and its descendants
    // in channel 3 (baked values when the mesh is in bakeKeys); skinned meshes get zero values.
    void LoadSmoothNormals();
    // The mesh's normals where every vertex sharing its position with others gets the normalised
    // sum of their normals (the zero vector when that sum is no longer than 0.00001); one entry per
    // vertex. Empty (logged) when the mesh has no normal per vertex.
    static std::vector<engine::Vector3> SmoothNormals(const engine::Mesh& mesh);
    // Appends every mesh of the object and its descendants not seen before in this call, with its
    // smoothed normals, to the bake lists.
    void Bake();
    // The content side edited the settings: schedules a material update, clears bake lists that
    // are no longer wanted or do not match, and bakes when precomputeOutline asks for it.
    void OnValidate();

    // The meshes prepared so far (for the whole run).
    static bool IsMeshRegistered(const engine::Mesh* mesh);
    static size_t RegisteredMeshCount();
    // Forgets every prepared mesh (tests).
    static void ResetRegisteredMeshes();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Task<> UpdateMaterialPropertiesRoutine();
    // Adds the mesh to the prepared set; false when it was there already.
    static bool RegisterMesh(const std::shared_ptr<engine::Mesh>& mesh);
    bool IsOwnCopy(const std::shared_ptr<engine::Material>& m) const;

    engine::CancellationScope m_routines;
};

}  // namespace BaseLib
