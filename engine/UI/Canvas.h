// The root of a UI element tree. A root canvas (one without an enabled canvas above it) is sized and
// placed from the screen at every canvas update:
//   ScreenSpaceOverlay  the rect is the screen divided by the scale factor, centred on the screen in
//                       pixel space (world units = screen pixels); no camera.
//   ScreenSpaceCamera   the same rect, placed `PlaneDistance` in front of `WorldCamera` and scaled to
//                       fill its view; without a camera it acts as an overlay.
//   WorldSpace          left where its transform puts it; screen points reach it through
//                       `WorldCamera` (the main camera when unset).
// The scale factor comes from a CanvasScaler on the same object when there is one, else it is the one
// set here (1 unless set).
//
// A nested canvas is part of its parent canvas's tree (drawn and hit in the same order), unless it
// overrides sorting: then it is drawn and hit among the root canvases of its root's camera (or
// overlay) group by its own SortingOrder, as a tree of its own, and left out of its parent's tree.
// Canvas groups and masks above it still apply to it, and it is placed like any nested element. Its
// component switched off, it is again a switched-off canvas of its parent's tree (nothing below it
// shows); OverrideSorting off, it is drawn and hit in its parent's tree order.
//
// Canvas updates run after the frame updates (before LateUpdate, so scroll views see laid-out
// content), at the end of the frame, at the start of the input phase when a pointer is down or the
// wheel moved (so hit tests see current rectangles), and at once with ForceUpdateCanvases; each
// places the root canvases and then runs the layout pass (LayoutRebuilder).
#pragma once

#include <vector>

#include "engine/Core/ComponentT.h"
#include "engine/Core/Object.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public ComponentT<Canvas> {
public:
    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode);
    Camera* WorldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float d);
    // Order among root canvases: a higher order is drawn (and hit) on top.
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    // A nested canvas with its own sort order: drawn and hit among the root canvases by its
    // SortingOrder instead of in its parent's tree order (a bar drawn above the dialogs).
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value) { m_overrideSorting = value; }
    float ScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float f);

    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;  // itself for a root canvas
    RectTransform* rectTransform() const;
    // The camera through which screen points reach this canvas's elements (nullptr: screen pixels
    // are world units).
    Camera* EventCamera() const;

    // Places the root canvases and runs the layout pass now.
    static void ForceUpdateCanvases();
    // Enabled canvases on objects active in the hierarchy, in the order they were enabled.
    static const std::vector<Canvas*>& AllCanvases();
    // Appends the canvases that override sorting nested under the root canvas `root` (enabled, on
    // active objects): a canvas before those nested inside it, otherwise in the order they were
    // enabled, which is also their draw order at equal sorting orders. Allocates nothing once `out`
    // has grown.
    static void NestedSortingCanvases(const Canvas* root, std::vector<Canvas*>& out);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

private:
    friend class CanvasScaler;
    void Place();

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_worldCamera;
    float m_planeDistance = 100;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    float m_scaleFactor = 1;
};

}  // namespace engine
