// Quadratic and cubic Bezier curves: single points and sampled point lists, for screen elements
// that fly along a curve (experience, keys, shards flying to their counters).
//
// The sampling operations build their points in one class-wide scratch list (`vertexs`, cleared
// first) and return a fresh copy, so every returned list is independent of the others. A cubic
// sampling with a count of 0 or less has no meaningful step and is refused: logged, empty list.
// Main thread only (the scratch list is shared).
#pragma once

#include <vector>

#include "engine/Math/Math.h"

namespace BaseLib {

class MBezier {
public:
    using Vector3 = engine::Vector3;

    MBezier() = delete;

    // (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2.
    static Vector3 GetPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2);
    // (1 - t)^3 p0 + 3 (1 - t)^2 t p1 + 3 (1 - t) t^2 p2 + t^3 p3.
    static Vector3 GetPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);

    // p0, the curve at step * i for i = 1 .. vertexCount - 1 (step = 1 / vertexCount), then p2
    // itself: vertexCount + 1 points; a vertexCount of 1 or less gives just p0 and p2.
    static std::vector<Vector3> Creator(Vector3 p0, Vector3 p1, Vector3 p2, int vertexCount);
    // The curve at step * i for i = 0 .. vertexCount (step = 1 / vertexCount): vertexCount + 1
    // points, the end points from the formula too. vertexCount <= 0: refused (logged), empty list.
    static std::vector<Vector3> Creator(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, int vertexCount);

    // Creator(p0, p0 + p1, p2, vertexCount): the control point relative to the start.
    static std::vector<Vector3> CreatorBy(Vector3 p0, Vector3 p1, Vector3 p2, int vertexCount);
    // Creator(p0, p0 + p1, p0 + p2, p3, vertexCount): both control points relative to the start.
    static std::vector<Vector3> CreatorBy(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, int vertexCount);

private:
    static std::vector<Vector3> vertexs;
};

}  // namespace BaseLib
