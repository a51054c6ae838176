/*
 * Resolves sprites by name and derives the element's preferred size from the active sprite, which
 * is the override sprite while one is set. Without a sprite the preferred size is 0.
 */
#include "engine/UI/Image.h"

#include <cmath>

#include "engine/Platform/Log.h"
#include "engine/Core/RectTransform.h"

namespace engine {

bool Image::SetSprite(const std::string& atlas, const std::string& name) {
    auto s = Sprite::Resolve(atlas, name);
    if (!s) {
        Log::Warning("Image: no sprite \"" + name + "\" in atlas \"" + atlas + "\"" +
                     (gameObject() ? " for '" + gameObject()->Name() + "'" : std::string()));
        // The former sprite is dropped, not kept; an override sprite stays in place.
        m_sprite = nullptr;
        return false;
    }
    m_sprite = std::move(s);
    return true;
}

void Image::SetFillAmount(float amount) { m_fillAmount = std::isnan(amount) ? 0 : math::Clamp01(amount); }

void Image::SetNativeSize() {
    const auto& s = ActiveSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // With both anchors equal, the size delta is the size itself rather than an addition to the
    // anchored span.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(s->Size());
}

float Image::PreferredWidth() const {
    const auto& s = ActiveSprite();
    if (!s) return 0;
    if (m_type == Type::Sliced || m_type == Type::Tiled) return s->Border().x + s->Border().z;
    return s->Size().x;
}

float Image::PreferredHeight() const {
    const auto& s = ActiveSprite();
    if (!s) return 0;
    if (m_type == Type::Sliced || m_type == Type::Tiled) return s->Border().y + s->Border().w;
    return s->Size().y;
}

}  // namespace engine
