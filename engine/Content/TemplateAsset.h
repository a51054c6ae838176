// An object template loaded from a content package (a prefab, a screen layout): a tree of scene
// objects kept out of every scene, under the inactive holder object of AssetLoaders, so that none of
// its components ever wakes. Instantiate copies it.
//
// The template object goes when the asset is unloaded with its package, or when the last holder of
// the asset lets it go; Root() is nullptr from then on (and after a world reset).
#pragma once

#include "engine/Content/Asset.h"
#include "engine/Core/GameObject.h"

namespace engine {

class TemplateAsset final : public Asset {
public:
    TemplateAsset(std::string path, AssetKind kind, GameObject* root);
    ~TemplateAsset() override;

    // The template's root object; nullptr once it is gone.
    GameObject* Root() const { return m_root.Get(); }
    // engine::Instantiate of the root ("<name>(Clone)" at the root of the active scene, or under
    // `parent`), active as the template's root is; nullptr when the template is gone.
    GameObject* Instantiate(Transform* parent = nullptr, bool worldPositionStays = false) const;

protected:
    void OnUnload() override;

private:
    void DestroyRoot();
    Ref<GameObject> m_root;
};

}  // namespace engine
