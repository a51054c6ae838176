// The pool of one resource path: its template and the scene objects made from it, in use or parked
// for reuse. Records come from ClassPoolsManager<ResourceInfo>.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BaseLib/Utils/IClassPool.h"
#include "engine/Content/TemplateAsset.h"
#include "engine/Core/GameObject.h"

namespace BaseLib {

class ResourceInfo : public IClassPool {
public:
    // Parked instances go under it, inactive; nothing sets it, so they are detached to the scene root.
    static inline engine::Ref<engine::Transform> Parent;

    std::string path;  // the resource path of the pool (set by the resource manager)
    int32_t useCount = 0;  // instances handed out through the pool (ResourceManager::CreateObjFromPool)
    std::shared_ptr<engine::TemplateAsset> res;

    // An instance: the oldest parked one, taken off the free list, or else a new copy of the
    // template. nullptr without a template, or when the copy cannot be made (logged). Destroyed
    // objects are dropped from both lists first.
    engine::GameObject* Pop();
    // Takes an instance back: destroyed at once with `isDestroyImmediate`, else parked.
    void Push(engine::GameObject* go, bool isDestroyImmediate);
    void Reset() override;

    // True for a live instance handed out by Pop and not pushed back.
    bool InUse(const engine::GameObject* go) const;
    size_t UseCount() const { return _useList.size(); }
    size_t FreeCount() const { return _freeList.size(); }

private:
    static void SetTransform(engine::GameObject* go);
    static void DropDestroyed(std::vector<engine::Ref<engine::GameObject>>& list);

    std::vector<engine::Ref<engine::GameObject>> _useList;
    std::vector<engine::Ref<engine::GameObject>> _freeList;
};

}  // namespace BaseLib
