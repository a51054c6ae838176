// Turns what the engine holds into one frame's DrawList, without any window: the canvases and the
// world objects, in the order a phone shows them.
//
// Order: cameras by depth (lower first, ties in the order they were enabled). The main camera
// draws the world objects, clipped to its part of the screen; then each camera draws the root
// canvases placed through it (screen-space-camera canvases with it as their camera, world-space
// canvases that use it), by sorting order. The screen-overlay canvases come last, by sorting order,
// on top of everything. (This is the reverse of the hit test's topmost-first order.) A nested
// canvas that overrides sorting (Canvas::NestedSortingCanvases) is drawn as a canvas of its own
// group (its root's camera or the overlays) by its sorting order and is left out of its parent's
// tree; at equal sorting orders it follows its root canvas's tree. The canvas groups above it fade
// it and the masks above it clip it; a switched-off canvas above it hides it.
//
// A canvas tree is drawn depth first, parent before children, siblings in order (later on top):
// inactive objects, subtrees of a switched-off nested canvas and subtrees whose canvas-group alpha
// is 0 are skipped; the drawn opacity is colour x tint x the canvas groups above; Mask and
// RectMask2D clip their children to the screen box of their rect (nested masks intersect; a mask
// with ShowMaskGraphic off does not draw its own graphic). Images follow ImageGeometry with the
// sprite's slot in the SpriteSheet (plain colour without a sized sprite); texts become text runs
// with their font size in pixels, spacing, alignment, wrapping, style, the rich text's outline and
// underlay, and Shadow / Outline components (also on images) as offset copies underneath. Elements
// entirely outside their clip are left out. A graphic whose material is the built-in grey one
// (BuiltinMaterials::IsGray) is drawn in grey: its colour's luminance, its sprite sampled grey (the
// draw command is marked gray), its shadow copies' colours grey too.
//
// Figures and effects under a canvas stand in where they are in the tree order, after their
// object's own graphic and before its children:
//   SkeletonAnimation    a shaded box filling its rect, labelled with track 0's current animation
//                        name (no label without one)
//   ParticleSystem       while it plays or is paused (nothing when stopped): a small marked box of
//                        kEffectPixels at its rect's centre, labelled with its object's name
//
// World objects (active, not under a canvas), sorted by sorting layer id, then sorting order, then
// farther first, then scene order:
//   SpriteRenderer       its sprite ("atlas/name", resolved by Sprite::Resolve) as a quad of the
//                        sprite's size at 100 pixels per unit, centred on the object, tinted, flipped
//   MeshRenderer         the MeshFilter's mesh (a SkinnedMeshRenderer's shared mesh), flat shaded
//                        by the angle to the camera in the material's colour, far triangles first;
//                        without triangles (or past kMaxMeshTriangles) a shaded unit square labelled
//                        with the object's name stands in
//   SkeletonAnimation    a shaded figure 1 x 1.6 units (times the object's scale) standing on the
//                        object's position, facing the camera, labelled with track 0's current
//                        animation name (its MeshRenderer, if any, is not drawn as a mesh)
//   StandInRenderer      a shaded box of the object's world scale centred on it, facing the camera,
//                        labelled with its label
// A sprite renderer without a sprite draws nothing.
//
// Hot path (every frame): no allocation once the lists have grown to the frame's size: text runs
// and the stand-ins' labels are written into the draw list's kept runs, sorts work in place, and
// sprite renderers look their sprites up (Sprite::Resolve) through kept name strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Desktop/DrawList.h"
#include "engine/Desktop/ImageGeometry.h"
#include "engine/Desktop/ScreenProjector.h"
#include "engine/Desktop/SpriteSheet.h"
#include "engine/Math/Matrix4x4.h"

namespace engine {

class Camera;
class Canvas;
class Component;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Renderer;
class Shadow;
class SkeletonAnimation;
class TextGraphic;
class Transform;

class DrawListBuilder {
public:
    static constexpr float kSpritePixelsPerUnit = 100;
    static constexpr int kMaxMeshTriangles = 20000;
    static constexpr float kFigureWidth = 1.0f;
    static constexpr float kFigureHeight = 1.6f;
    static constexpr float kEffectPixels = 32;

    // The frame for the current screen (Device::ScreenWidth / ScreenHeight). `list` is cleared first.
    void Build(DrawList& list, SpriteSheet& sheet);

private:
    struct WorldItem {
        enum class Kind { Sprite, Mesh, Figure, StandIn } kind;
        const GameObject* object;
        const Renderer* renderer;  // nullptr for a figure without a renderer
        int layer;
        int order;
        float depth;
        uint32_t sequence;
    };

    // A root canvas or a nested canvas that overrides sorting, with what orders it.
    struct CanvasItem {
        const Canvas* canvas;
        const Camera* camera;  // the root's event camera (nullptr: a screen overlay)
        int rootIndex;         // place of its root canvas among the enabled canvases
        int nested;            // 0 for a root canvas, else its place among its root's nested ones + 1
    };

    void DrawCanvas(const CanvasItem& item);
    void Node(const Transform* t, float alpha, ClipRect clip, bool isRoot);
    bool IsNestedSortingCanvas(const GameObject* go) const;
    // The pixel box of a rect through the current projector.
    ClipRect ScreenBox(const RectTransform& rt) const;
    void DrawUIStandIns(const GameObject& go, const RectTransform& rt, float alpha, const ClipRect& clip);
    void DrawGraphic(const Graphic& g, const RectTransform& rt, float alpha, const ClipRect& clip);
    void DrawImage(const Image& image, const RectTransform& rt, Color color, const ClipRect& clip);
    void DrawText(const TextGraphic& text, const RectTransform& rt, Color color, const ClipRect& clip);
    // The mesh in m_mesh, through `m` and the projector; false when it lies outside the clip.
    bool Project(const Matrix4x4& m, Color color, Vector2 offset, const ClipRect& clip);
    // Shadow / Outline copies of the graphic on its object: offsets in pixels and colours.
    void CollectEffects(const GameObject& go, Color color, float pixelsPerUnit, std::vector<TextRun::Effect>& out);

    void DrawWorld(const Camera& camera);
    void CollectWorld(const Transform* t, uint32_t& sequence);
    void DrawSprite(const WorldItem& item, const ClipRect& clip);
    void DrawMesh(const WorldItem& item, const ClipRect& clip);
    void DrawFigure(const WorldItem& item, const ClipRect& clip);
    // A labelled box of `size` in the object's local x-y plane, its `pivot` on the object (figures
    // under a canvas).
    void DrawStandIn(const GameObject& go, Vector2 size, Vector2 pivot, Color color, std::string_view label,
                     const ClipRect& clip);
    // A labelled box of `size` x the object's world scale facing the camera, its `pivot` on the
    // object's position (world objects); the label reads `label` then `detail`.
    void DrawWorldStandIn(const GameObject& go, Vector2 size, Vector2 pivot, Color color, std::string_view label,
                          const ClipRect& clip, std::string_view detail = {});
    // The shaded quad of four world corners (top-left, top-right, bottom-right, bottom-left), then its label.
    void DrawBox(const Vector3 (&world)[4], Color color, std::string_view label, const ClipRect& clip, std::string_view detail);
    // The label above `box`: `label`, a space and `detail` (either may be empty), written in place.
    void AddLabel(const ClipRect& box, Color color, std::string_view label, const ClipRect& clip, std::string_view detail = {});

    DrawList* m_list = nullptr;
    SpriteSheet* m_sheet = nullptr;
    const ScreenProjector* m_projector = nullptr;
    bool m_gray = false;  // the graphic being drawn has the grey material
    ClipRect m_screen;
    Vector3 m_viewDirection{0, 0, 1};
    Vector3 m_viewRight{1, 0, 0};
    Vector3 m_viewUp{0, 1, 0};
    ImageGeometry::Mesh m_mesh;
    std::vector<DrawVertex> m_vertices;
    std::vector<TextRun::Effect> m_effects;
    std::vector<const Camera*> m_cameras;
    std::vector<CanvasItem> m_canvases;
    std::vector<Canvas*> m_nested;
    std::vector<const GameObject*> m_nestedObjects;
    std::vector<WorldItem> m_world;
    std::vector<std::pair<float, uint32_t>> m_triangleOrder;
    std::vector<Vector2> m_projected;
    std::vector<float> m_depths;
    std::vector<Shadow*> m_shadows;
    std::vector<Component*> m_components;
    std::string m_atlasName;   // a world sprite's atlas and sprite names, for the look-up
    std::string m_spriteName;
};

}  // namespace engine
