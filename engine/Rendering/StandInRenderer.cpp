/*
 * Reads the object's name on every call while the label is empty.
 */
#include "engine/Rendering/StandInRenderer.h"

#include "engine/Core/GameObject.h"

namespace engine {

const std::string& StandInRenderer::Label() const { return m_label.empty() ? gameObject()->Name() : m_label; }

}  // namespace engine
