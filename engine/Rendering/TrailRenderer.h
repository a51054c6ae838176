// A trail behind a moving object (headless: nothing is drawn). While emitting, it records the
// object's world position once per frame when it has moved at least MinVertexDistance, and drops
// points older than Time seconds; Clear removes them all (e.g. when a pooled object is reused).
// The points live in a ring that only grows, so a steady trail does not allocate.
#pragma once

#include <vector>

#include "engine/Rendering/Renderer.h"

namespace engine {

class TrailRenderer : public ComponentT<TrailRenderer, Renderer> {
public:
    TrailRenderer() = default;
    // Copies the settings; the copy starts without points.
    TrailRenderer(const TrailRenderer& o);

    float Time() const { return m_time; }  // 5 s by default
    void SetTime(float s) { m_time = s; }
    float WidthMultiplier() const { return m_widthMultiplier; }  // 1 by default
    void SetWidthMultiplier(float w) { m_widthMultiplier = w; }
    bool Emitting() const { return m_emitting; }
    void SetEmitting(bool on) { m_emitting = on; }
    float MinVertexDistance() const { return m_minVertexDistance; }  // 0.1 by default
    void SetMinVertexDistance(float d) { m_minVertexDistance = d; }

    void Clear();
    int PositionCount() const { return static_cast<int>(m_count); }
    Vector3 GetPosition(int index) const;  // oldest first; the zero vector out of range
    int ClearCount() const { return m_clearCount; }

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        double time;
    };
    float m_time = 5;
    float m_widthMultiplier = 1;
    float m_minVertexDistance = 0.1f;
    bool m_emitting = true;
    const Point& At(size_t i) const { return m_ring[(m_head + i) % m_ring.size()]; }
    void Push(Point p);

    std::vector<Point> m_ring;
    size_t m_head = 0;   // oldest point
    size_t m_count = 0;
    int m_clearCount = 0;
};

}  // namespace engine
