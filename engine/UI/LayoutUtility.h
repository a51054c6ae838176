// The sizes the layout reads for an element, from the ILayoutElement components on its object
// (active and enabled ones): minimum (0 when none answers), preferred (at least the minimum) and
// flexible (0 when none answers). Axis 0 is the width, 1 the height.
#pragma once

namespace engine {

class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }
    // True when a LayoutElement on the object takes it out of its parent's layout group.
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
