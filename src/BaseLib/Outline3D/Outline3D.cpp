/*
 * Outlines the renderers below an object by adding two materials of its own, a mask and a fill, to
 * each while the component is enabled. The first OnEnable runs init, which collects the renderers,
 * copies the materials and stores smoothed normals in a UV channel of the meshes. Setters only
 * store a value and schedule one routine that writes all values to the materials a frame later.
 * Meshes can be shared between components, so a common register has each prepared once. Bake
 * computes the same normals ahead and keeps them with the component.
 */
#include "BaseLib/Outline3D/Outline3D.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "BaseLib/Utils/Logger.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/BuiltinMaterials.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/SkinnedMeshRenderer.h"
#include "engine/Routines/Routines.h"

namespace BaseLib {

using engine::Material;
using engine::Mesh;
using engine::Vector3;

namespace {

// The meshes prepared so far. A weak reference tells a freed mesh from a new one at its address.
std::unordered_map<const Mesh*, std::weak_ptr<Mesh>>& registeredMeshes() {
    static std::unordered_map<const Mesh*, std::weak_ptr<Mesh>> meshes;
    return meshes;
}

// Each component gets its own instance, so its colour and width do not change the outlines of
// others. Returns null when the built-in is missing, which callers test for.
std::shared_ptr<Material> CopyBuiltin(const char* path, const char* name) {
    std::shared_ptr<Material> original = engine::BuiltinMaterials::Load(path);
    if (!original) {
        Logger::LogError(std::string("Outline3D: built-in material \"") + path + "\" is missing");
        return nullptr;
    }
    auto copy = Material::Instantiate(*original);
    copy->SetName(name);
    return copy;
}

bool HasNaN(Vector3 v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }

}  // namespace

// Copies the settings and baked data only. Renderers, material instances and the pending-update
// state belong to the original and are not taken over.
Outline3D::Outline3D(const Outline3D& o)
    : engine::ComponentT<Outline3D>(o),
      maskMode(o.maskMode),
      fillMode(o.fillMode),
      outlineColor(o.outlineColor),
      outlineWidth(o.outlineWidth),
      precomputeOutline(o.precomputeOutline),
      bakeKeys(o.bakeKeys),
      bakeValues(o.bakeValues) {}

void Outline3D::SetMaskMode(engine::CompareFunction v) {
    maskMode = v;
    UpdateMaterialProperties();
}

void Outline3D::SetFillMode(engine::CompareFunction v) {
    fillMode = v;
    UpdateMaterialProperties();
}

void Outline3D::SetOutlineColor(engine::Color v) {
    outlineColor = v;
    UpdateMaterialProperties();
}

void Outline3D::SetOutlineWidth(float v) {
    outlineWidth = v;
    UpdateMaterialProperties();
}

void Outline3D::UpdateMaterialProperties() {
    engine::GameObject* go = gameObject();
    // needsUpdate merges changes: setting colour and width in one frame starts one routine, which
    // reads both fields when it resumes.
    if (!go || IsBeingDestroyed() || !go->ActiveInHierarchy() || needsUpdate) return;
    needsUpdate = true;
    m_routines.Run(UpdateMaterialPropertiesRoutine());
}

engine::Task<> Outline3D::UpdateMaterialPropertiesRoutine() {
    co_await engine::NextFrame();
    if (!outlineFillMaterial) co_return;  // stays pending; does not happen once init() ran
    static const int kOutlineColor = Material::PropertyToID("_OutlineColor");
    static const int kZTest = Material::PropertyToID("_ZTest");
    static const int kOutlineWidth = Material::PropertyToID("_OutlineWidth");
    outlineFillMaterial->SetColor(kOutlineColor, outlineColor);
    // The mask takes only its depth test; colour and width belong to the fill.
    if (outlineMaskMaterial) outlineMaskMaterial->SetFloat(kZTest, static_cast<float>(maskMode));
    outlineFillMaterial->SetFloat(kZTest, static_cast<float>(fillMode));
    outlineFillMaterial->SetFloat(kOutlineWidth, outlineWidth);
    needsUpdate = false;
}

void Outline3D::init() {
    initFlag = true;
    renderers.clear();
    // Collected once; later enables use the same list, so a child renderer added afterwards gets
    // no outline.
    for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>()) renderers.emplace_back(r);
    outlineMaskMaterial = CopyBuiltin(kMaskMaterialPath, "OutlineMask (Instance)");
    outlineFillMaterial = CopyBuiltin(kFillMaterialPath, "OutlineFill (Instance)");
    LoadSmoothNormals();
    UpdateMaterialProperties();
}

bool Outline3D::IsOwnCopy(const std::shared_ptr<Material>& m) const {
    // The null test matters when a built-in was missing: that member is null, and an empty
    // material slot of the renderer would compare equal to it and be removed.
    return m && (m == outlineMaskMaterial || m == outlineFillMaterial);
}

void Outline3D::OnEnable() {
    if (!initFlag) init();
    for (const auto& ref : renderers) {
        engine::Renderer* r = ref.Get();
        if (!r) continue;
        std::vector<std::shared_ptr<Material>> materials = r->SharedMaterials();
        // Added at the end, mask before fill: a renderer with materials A and B then has A, B,
        // mask, fill.
        if (outlineMaskMaterial) materials.push_back(outlineMaskMaterial);
        if (outlineFillMaterial) materials.push_back(outlineFillMaterial);
        r->SetMaterials(std::move(materials));
    }
}

void Outline3D::OnDisable() {
    for (const auto& ref : renderers) {
        engine::Renderer* r = ref.Get();
        if (!r) continue;
        std::vector<std::shared_ptr<Material>> materials = r->SharedMaterials();
        // Removed by identity, not by position, so materials that other code has added since stay
        // in place.
        std::erase_if(materials, [this](const std::shared_ptr<Material>& m) { return IsOwnCopy(m); });
        r->SetMaterials(std::move(materials));
    }
}

void Outline3D::OnDestroy() {
    // A routine still waiting for its frame would otherwise resume and use a component that is
    // gone.
    m_routines.Cancel();
    outlineMaskMaterial.reset();
    outlineFillMaterial.reset();
}

bool Outline3D::RegisterMesh(const std::shared_ptr<Mesh>& mesh) {
    // True tells the caller to prepare the mesh. For two filters sharing one mesh the first call
    // gives true and the second false.
    auto [it, added] = registeredMeshes().try_emplace(mesh.get(), mesh);
    if (added) return true;
    if (!it->second.expired()) return false;
    it->second = mesh;  // a new mesh where a freed one was
    return true;
}

bool Outline3D::IsMeshRegistered(const Mesh* mesh) {
    auto it = registeredMeshes().find(mesh);
    return it != registeredMeshes().end() && !it->second.expired();
}

size_t Outline3D::RegisteredMeshCount() {
    size_t n = 0;
    // Entries of freed meshes stay in the map, so its size could be too high.
    for (const auto& [key, weak] : registeredMeshes())
        if (!weak.expired()) ++n;
    return n;
}

void Outline3D::ResetRegisteredMeshes() { registeredMeshes().clear(); }

void Outline3D::LoadSmoothNormals() {
    for (engine::MeshFilter* filter : GetComponentsInChildren<engine::MeshFilter>()) {
        const std::shared_ptr<Mesh>& mesh = filter->SharedMesh();
        if (!mesh || !RegisterMesh(mesh)) continue;
        const std::vector<Vector3>* baked = nullptr;
        auto key = std::find(bakeKeys.begin(), bakeKeys.end(), mesh);
        if (key != bakeKeys.end()) {
            size_t i = static_cast<size_t>(key - bakeKeys.begin());
            // There must be one normal per vertex. A mesh whose vertex count changed since the
            // bake fails this test, as does a key without a value at its index.
            if (i < bakeValues.size() && bakeValues[i].data.size() == static_cast<size_t>(mesh->VertexCount()))
                baked = &bakeValues[i].data;
            else
                Logger::LogWarning("Outline3D: the baked normals of mesh \"" + mesh->Name() +
                                   "\" do not match it; computing them");
        }
        if (baked) {
            mesh->SetUVs(kSmoothNormalChannel, *baked);
        } else {
            std::vector<Vector3> smooth = SmoothNormals(*mesh);
            if (!smooth.empty()) mesh->SetUVs(kSmoothNormalChannel, smooth);
        }
    }
    for (engine::SkinnedMeshRenderer* skinned : GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
        const std::shared_ptr<Mesh>& mesh = skinned->SharedMesh();
        if (!mesh || !RegisterMesh(mesh)) continue;
        // Skinned meshes get one default value per vertex instead of smoothed normals. The
        // register covers both loops, so a mesh already prepared through a MeshFilter keeps its
        // normals.
        mesh->SetUVs(kSmoothNormalChannel, std::vector<engine::Vector2>(static_cast<size_t>(mesh->VertexCount())));
    }
}

// Gives vertices at the same position one common direction, the normalised sum of their normals.
// At a cube corner the normals (1,0,0), (0,1,0) and (0,0,1) add up to (1,1,1), so all three
// vertices get about (0.577, 0.577, 0.577). A vertex alone at its position keeps its normal.
std::vector<Vector3> Outline3D::SmoothNormals(const Mesh& mesh) {
    const std::vector<Vector3>& vertices = mesh.Vertices();
    std::vector<Vector3> normals = mesh.Normals();
    if (normals.size() != vertices.size()) {
        Logger::LogWarning("Outline3D: mesh \"" + mesh.Name() + "\" has no normals to smooth");
        return {};
    }
    // Vertex indices ordered by position (a vertex with a NaN coordinate shares no position).
    std::vector<int> order;
    order.reserve(vertices.size());
    for (int i = 0; i < static_cast<int>(vertices.size()); ++i)
        if (!HasNaN(vertices[static_cast<size_t>(i)])) order.push_back(i);
    // Orders by x, then y, then z with exact comparison, so vertices a tiny distance apart are not
    // joined. NaN had to be left out because it would break the consistent order that sorting
    // needs.
    auto less = [&vertices](int a, int b) {
        const Vector3& p = vertices[static_cast<size_t>(a)];
        const Vector3& q = vertices[static_cast<size_t>(b)];
        if (p.x != q.x) return p.x < q.x;
        if (p.y != q.y) return p.y < q.y;
        return p.z < q.z;
    };
    // Stable, so vertices at one position stay in index order and their normals are always added
    // in the same order.
    std::stable_sort(order.begin(), order.end(), less);
    const std::vector<Vector3>& original = mesh.Normals();
    for (size_t begin = 0; begin < order.size();) {
        // In sorted order, an element that is not greater than the first of the run is at the same
        // position; `end` stops one past the run.
        size_t end = begin + 1;
        while (end < order.size() && !less(order[begin], order[end])) ++end;
        if (end - begin >= 2) {
            Vector3 sum;
            for (size_t k = begin; k < end; ++k) sum += original[static_cast<size_t>(order[k])];
            Vector3 smooth = sum.Normalized();
            for (size_t k = begin; k < end; ++k) normals[static_cast<size_t>(order[k])] = smooth;
        }
        begin = end;
    }
    return normals;
}

// Adds to both lists in step, so a mesh and its normals share an index; a mesh used by several
// filters is stored once. A mesh without usable normals gets an empty list, which
// LoadSmoothNormals turns down by its size.
void Outline3D::Bake() {
    std::unordered_set<const Mesh*> seen;
    for (engine::MeshFilter* filter : GetComponentsInChildren<engine::MeshFilter>()) {
        const std::shared_ptr<Mesh>& mesh = filter->SharedMesh();
        if (!mesh || !seen.insert(mesh.get()).second) continue;
        bakeKeys.push_back(mesh);
        bakeValues.push_back(ListVector3{SmoothNormals(*mesh)});
    }
}

void Outline3D::OnValidate() {
    UpdateMaterialProperties();
    // Drops the baked data when baking is switched off or the lists no longer pair up. With 3 keys
    // and 2 values both are emptied, and the last step bakes them anew if precomputeOutline is on.
    if ((!precomputeOutline && !bakeKeys.empty()) || bakeKeys.size() != bakeValues.size()) {
        bakeKeys.clear();
        bakeValues.clear();
    }
    if (precomputeOutline && bakeKeys.empty()) Bake();
}

}  // namespace BaseLib
