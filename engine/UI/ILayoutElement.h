// Implemented by components that tell the layout how large their element wants to be (texts, images,
// layout groups, LayoutElement). Per axis: the minimum, the preferred size and the flexible share of
// extra space; a negative value means "no opinion". When several components of an object answer, the
// highest `LayoutPriority` wins, and among equal priorities the largest value.
#pragma once

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called bottom-up before the sizes are read (layout groups sum their children here).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

}  // namespace engine
