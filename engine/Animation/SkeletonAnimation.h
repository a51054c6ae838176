// A skeletal figure on a scene object: a SkeletonData asset and an AnimationState advanced every
// frame by the frame's scaled delta times TimeScale (so a time scale of 0 freezes it). Headless:
// nothing is drawn; the state's current entries and request log show what was asked.
//
// The data is given directly (SetSkeletonData) or by name (SetSkeletonDataName, loaded through
// SkeletonData::Load when the component wakes). A starting animation set on the component plays on
// track 0 when it wakes. Copies (Instantiate) share the data and start with empty tracks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Animation/AnimationState.h"
#include "engine/Animation/SkeletonData.h"
#include "engine/Core/ComponentT.h"

namespace engine {

class SkeletonAnimation : public ComponentT<SkeletonAnimation> {
public:
    SkeletonAnimation() = default;
    SkeletonAnimation(const SkeletonAnimation& o);

    const std::shared_ptr<const SkeletonData>& Data() const { return m_data; }
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const std::string& SkeletonDataName() const { return m_dataName; }
    void SetSkeletonDataName(std::string name) { m_dataName = std::move(name); }

    AnimationState* State() { return &m_state; }
    const AnimationState* State() const { return &m_state; }

    float TimeScale() const { return m_timeScale; }  // 1 by default
    void SetTimeScale(float s) { m_timeScale = s; }

    // Played looped or not on track 0 when the component wakes (empty: nothing).
    const std::string& StartingAnimation() const { return m_startingAnimation; }
    bool StartingLoop() const { return m_startingLoop; }
    void SetStartingAnimation(std::string name, bool loop) {
        m_startingAnimation = std::move(name);
        m_startingLoop = loop;
    }

    // Seconds of the named animation in the data; 0 without data or for a name it lacks.
    float GetAnimationDuration(std::string_view name) const { return m_data ? m_data->Duration(name) : 0.0f; }
    bool HasAnimation(std::string_view name) const { return m_data && m_data->FindAnimation(name); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<const SkeletonData> m_data;
    std::string m_dataName;
    std::string m_startingAnimation;
    bool m_startingLoop = true;
    float m_timeScale = 1;
    AnimationState m_state;
};

}  // namespace engine
