/*
 * Owns a template object through a Ref and copies it on request; unloading and destruction both
 * end in DestroyRoot.
 */
#include "engine/Content/TemplateAsset.h"

namespace engine {

TemplateAsset::TemplateAsset(std::string path, AssetKind kind, GameObject* root)
    : Asset(std::move(path), kind), m_root(root) {}

TemplateAsset::~TemplateAsset() { DestroyRoot(); }

GameObject* TemplateAsset::Instantiate(Transform* parent, bool worldPositionStays) const {
    GameObject* root = m_root.Get();
    if (!root) return nullptr;
    return engine::Instantiate(root, parent, worldPositionStays);
}

void TemplateAsset::OnUnload() { DestroyRoot(); }

void TemplateAsset::DestroyRoot() {
    // Get gives nullptr once the object is gone, so a second call does nothing.
    if (GameObject* root = m_root.Get()) DestroyImmediate(root);
    m_root.Reset();
}

}  // namespace engine
