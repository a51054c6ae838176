/*
 * Ties an AnimationState to the component's life: Awake resolves the data and starts the first
 * animation, and Update then feeds the state scaled frame time.
 */
#include "engine/Animation/SkeletonAnimation.h"

#include "engine/Core/Time.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o)
    : ComponentT<SkeletonAnimation>(o),
      m_data(o.m_data),
      m_dataName(o.m_dataName),
      m_startingAnimation(o.m_startingAnimation),
      m_startingLoop(o.m_startingLoop),
      m_timeScale(o.m_timeScale),
      m_state(o.m_data) {}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    m_data = std::move(data);
    m_state.SetData(m_data);
}

void SkeletonAnimation::Awake() {
    // Data already set wins over the name. When the load gives null, the starting animation is
    // skipped as well.
    if (!m_data && !m_dataName.empty()) SetSkeletonData(SkeletonData::Load(m_dataName));
    if (m_data && !m_startingAnimation.empty()) m_state.SetAnimation(0, m_startingAnimation, m_startingLoop);
}

void SkeletonAnimation::Update() { m_state.Update(Time::DeltaTime() * m_timeScale); }

}  // namespace engine
