/*
 * Records positions in a ring addressed by m_head and m_count, where At(0) is the oldest point.
 * LateUpdate first expires old points at the head, then appends the current position through Push.
 */
#include "engine/Rendering/TrailRenderer.h"

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"

namespace engine {

TrailRenderer::TrailRenderer(const TrailRenderer& o)
    : ComponentT<TrailRenderer, Renderer>(o),
      m_time(o.m_time),
      m_widthMultiplier(o.m_widthMultiplier),
      m_minVertexDistance(o.m_minVertexDistance),
      m_emitting(o.m_emitting) {}

void TrailRenderer::Clear() {
    m_head = 0;
    m_count = 0;
    ++m_clearCount;
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_count) return {};
    return At(static_cast<size_t>(index)).position;
}

void TrailRenderer::Push(Point p) {
    if (m_count == m_ring.size()) {
        std::vector<Point> bigger;
        bigger.reserve(m_ring.empty() ? 16 : m_ring.size() * 2);
        for (size_t i = 0; i < m_count; ++i) bigger.push_back(At(i));
        // Turns the spare capacity into real elements, since Push writes by index and m_count
        // alone says which are live.
        bigger.resize(bigger.capacity());
        m_ring = std::move(bigger);
        m_head = 0;
    }
    m_ring[(m_head + m_count) % m_ring.size()] = p;
    ++m_count;
}

void TrailRenderer::OnDisable() {
    m_head = 0;
    m_count = 0;
}

void TrailRenderer::LateUpdate() {
    const double now = Time::TimeSinceStart();
    // Points are stored in time order, so the loop can stop at the first one young enough.
    while (m_count > 0 && now - At(0).time > m_time) {
        m_head = (m_head + 1) % m_ring.size();
        --m_count;
    }
    if (!m_emitting) return;
    Vector3 p = transform()->Position();
    // Compares squared lengths: with a minimum of 0.1, a move of 0.05 gives 0.0025 < 0.01 and is
    // skipped.
    if (m_count > 0 && (p - At(m_count - 1).position).SqrMagnitude() < m_minVertexDistance * m_minVertexDistance)
        return;
    Push({p, now});
}

}  // namespace engine
