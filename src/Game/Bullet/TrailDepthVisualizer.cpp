/*
 * Looks up the trail renderer once at the start, then sets its width from the object's height at
 * each update.
 */
#include "Game/Bullet/TrailDepthVisualizer.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Rendering/TrailRenderer.h"

namespace Game {

float TrailDepthVisualizer::WidthAt(float y) const {
    // Equal bounds would divide by zero. With the default fields, y = 1.25 gives t = 0.5 and a
    // width of 0.175.
    const float t = yMax == yMin ? 0.0f : std::clamp((y - yMin) / (yMax - yMin), 0.0f, 1.0f);
    return minWidth + t * (maxWidth - minWidth);
}

void TrailDepthVisualizer::Start() { trail = gameObject()->GetComponent<engine::TrailRenderer>(); }

void TrailDepthVisualizer::Update() {
    if (engine::TrailRenderer* renderer = trail.Get()) renderer->SetWidthMultiplier(WidthAt(transform()->Position().y));
}

}  // namespace Game
