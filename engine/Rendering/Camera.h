// A camera component: projects between world space and screen pixels. The view follows the owner's
// world position and rotation (scale is ignored); the camera looks along its forward axis (+z) with
// its up axis as screen up. The screen is engine::Device's screen size; `ViewportRect` (normalised,
// the whole screen unless set) selects the part of it the camera draws to.
//
//   orthographic: `OrthographicSize` is half the view height in world units
//   perspective:  `FieldOfView` is the vertical angle in degrees
//   screen point: x, y in pixels from the lower-left corner of the screen, z = distance in front of
//                 the camera along its forward axis (world units)
//
// The main camera is the first enabled camera, active in the hierarchy, on an object tagged
// "MainCamera". The UI camera is found by path ("UIRoot/UICamera") like any object.
#pragma once

#include <vector>

#include "engine/Core/ComponentT.h"
#include "engine/Math/Math.h"
#include "engine/Physics/Ray.h"

namespace engine {

class Camera : public ComponentT<Camera> {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    bool Orthographic() const { return m_orthographic; }
    void SetOrthographic(bool on) { m_orthographic = on; }
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float NearClipPlane() const { return m_nearClipPlane; }
    void SetNearClipPlane(float d) { m_nearClipPlane = d; }
    float FarClipPlane() const { return m_farClipPlane; }
    void SetFarClipPlane(float d) { m_farClipPlane = d; }
    // Draw order among cameras (higher draws later, on top).
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    Rect ViewportRect() const { return m_viewport; }
    void SetViewportRect(Rect normalised) { m_viewport = normalised; }

    // The part of the screen the camera draws to, in pixels.
    Rect PixelRect() const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }
    float Aspect() const;  // pixel width / pixel height (1 for an empty rect)

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // `screen.z` is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Normalised viewport coordinates (0..1 across the camera's rect), z as for screen points.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The ray from the near plane through the screen point (x, y; z ignored).
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3{screen.x, screen.y, 0}); }

    static Camera* Main();
    // Every enabled camera on an object active in the hierarchy, in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 ToView(Vector3 world) const;
    Vector3 FromView(Vector3 view) const;

    bool m_orthographic = false;
    float m_orthographicSize = 5;
    float m_fieldOfView = 60;
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000;
    float m_depth = 0;
    Rect m_viewport{0, 0, 1, 1};
};

}  // namespace engine
