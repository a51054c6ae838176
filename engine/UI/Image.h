// An image element: a sprite (atlas + name), tinted by the colour, drawn simple, nine-sliced, tiled
// or filled. A filled image shows `FillAmount` (0..1, clamped) of itself, cut horizontally,
// vertically or radially (90, 180 or 360 degrees) from `FillOrigin`. Its preferred size is the
// sprite's size (for sliced and tiled images, the sum of the borders); SetNativeSize gives the rect
// that size.
#pragma once

#include <memory>
#include <string>

#include "engine/Core/ComponentT.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/ILayoutElement.h"
#include "engine/UI/Sprite.h"

namespace engine {

class Image : public ComponentT<Image, Graphic>, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; radial 90 BottomLeft 0,
    // TopLeft 1, TopRight 2, BottomRight 3; radial 180 / 360 Bottom 0, Left 1, Top 2, Right 3.

    const std::shared_ptr<const Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { m_sprite = std::move(sprite); }
    // Looks the sprite up (Sprite::Resolve); an unknown one leaves no sprite and logs a warning.
    // False when it was unknown.
    bool SetSprite(const std::string& atlas, const std::string& name);
    // "atlas/name" of the sprite, empty without one.
    std::string SpriteName() const { return m_sprite ? m_sprite->FullName() : std::string(); }
    // A sprite that replaces the sprite while set (a button's pressed or disabled sprite).
    const std::shared_ptr<const Sprite>& OverrideSprite() const { return m_overrideSprite; }
    void SetOverrideSprite(std::shared_ptr<const Sprite> s) { m_overrideSprite = std::move(s); }
    const std::shared_ptr<const Sprite>& ActiveSprite() const { return m_overrideSprite ? m_overrideSprite : m_sprite; }

    Type GetType() const { return m_type; }
    void SetType(Type t) { m_type = t; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; }
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1 (NaN gives 0)
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool on) { m_fillClockwise = on; }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }
    bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool on) { m_fillCenter = on; }

    // Anchors collapse to the minimum anchor and the size becomes the sprite's size; nothing without
    // a sprite.
    void SetNativeSize();

    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }

private:
    std::shared_ptr<const Sprite> m_sprite;
    std::shared_ptr<const Sprite> m_overrideSprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    float m_fillAmount = 1;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
};

}  // namespace engine
