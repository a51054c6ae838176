// An engine component on a bullet model with a trail: the higher the model flies, the wider its
// trail. Every frame the trail's width multiplier is minWidth at or below the world height yMin,
// maxWidth at or above yMax and linear in between (minWidth when yMin equals yMax). The trail is
// the trail renderer of the same object, found when the component starts; without one it does
// nothing. The fields are set on the model.
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/Core/Object.h"

namespace engine {
class TrailRenderer;
}

namespace Game {

class TrailDepthVisualizer : public engine::ComponentT<TrailDepthVisualizer> {
public:
    float yMin = 0;
    float yMax = 2.5f;
    float minWidth = 0.05f;
    float maxWidth = 0.3f;
    engine::Ref<engine::TrailRenderer> trail;

    // The width multiplier at the world height `y`.
    float WidthAt(float y) const;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Game
