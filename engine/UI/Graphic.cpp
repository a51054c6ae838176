/*
 * Keeps the UINodeIndex in step with the enabled state of graphics, since the raycaster's walk
 * finds the graphic of an object through that index.
 */
#include "engine/UI/Graphic.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/ILayoutElement.h"
#include "engine/UI/UINodeIndex.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    Transform* t = transform();
    return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
}

void Graphic::OnEnable() {
    UINodeIndex::Add(this, UINodeIndex::Kind::Graphic, this);
    // The cast looks at the actual class, so a derived graphic that implements ILayoutElement is
    // listed as a layout source too.
    if (auto* e = dynamic_cast<ILayoutElement*>(this)) UINodeIndex::Add(this, UINodeIndex::Kind::LayoutSource, e);
}

void Graphic::OnDisable() {
    UINodeIndex::Remove(this, UINodeIndex::Kind::Graphic, this);
    if (auto* e = dynamic_cast<ILayoutElement*>(this)) UINodeIndex::Remove(this, UINodeIndex::Kind::LayoutSource, e);
}

Canvas* Graphic::GetCanvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>(true) : nullptr; }

}  // namespace engine
