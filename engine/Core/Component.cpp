/*
 * Passes enabling on to SceneWorld and works out whether a component is live.
 */
#include "engine/Core/Component.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/SceneWorld.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) { SceneWorld::Get().SetEnabled(this, enabled); }

bool Component::IsActiveAndEnabled() const {
    // Unattached components and those being destroyed count as inactive.
    return m_gameObject && m_enabled && m_gameObject->ActiveInHierarchy() && !m_killing;
}

}  // namespace engine
