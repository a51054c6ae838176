// One element under a screen point, as the UI hit test reports it.
#pragma once

#include "engine/Math/Math.h"
#include "engine/Core/Object.h"

namespace engine {

class GameObject;
class Graphic;
class Camera;

struct RaycastResult {
    GameObject* gameObject = nullptr;  // the object of the graphic that was hit
    Graphic* graphic = nullptr;
    Camera* eventCamera = nullptr;     // camera of the canvas (nullptr for a screen overlay)
    Vector2 screenPosition;
    Vector3 worldPosition;             // where the ray meets the graphic's plane
    float distance = 0;                // from the camera along the ray
    int depth = 0;                     // draw order within the canvas (higher is drawn later)
    int sortingOrder = 0;              // of the canvas drawn as a unit (root or sorting nested)
    int canvasRank = 0;                // place of the canvas among the canvases (higher is on top)

    bool IsValid() const { return gameObject != nullptr; }
};

}  // namespace engine
