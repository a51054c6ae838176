// A view made from its own layout under a parent: the layout instantiated (from the pool when one
// is free), the view attached to it and placed under the parent at local position zero, not yet
// shown. Null when the layout cannot be made (logged by the resource manager), or when the parent
// went away during the load or the view refuses the object; the layout then goes back to its pool.
#pragma once

#include <memory>
#include <string>

#include "BaseLib/ResLoader/ResourceManager.h"
#include "engine/Core/Object.h"
#include "engine/Core/RectTransform.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

template <class V>
engine::Task<std::unique_ptr<V>> ConstructView(std::string layout, engine::RectTransform* parent) {
    engine::Ref<engine::RectTransform> parentRef(parent);
    engine::GameObject* go = co_await BaseLib::ResourceManager::ConstructUIAsync(layout);
    if (!go) co_return nullptr;
    auto view = std::make_unique<V>();
    if (!parentRef || !view->SetDisplayObject(go)) {
        BaseLib::ResourceManager::CollectObj(go, false);
        co_return nullptr;
    }
    view->SetParent(parentRef.Get());
    co_return view;
}

}  // namespace Hotfix
