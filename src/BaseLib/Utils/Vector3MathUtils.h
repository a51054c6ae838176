// Stateless vector geometry: distances, directions, look rotations, and the point-in-area tests and
// area outlines with which skills pick their targets. Each operation names the plane it works in
// (x-y or x-z); that choice is part of its contract.
#pragma once

#include <array>
#include <vector>

#include "engine/Math/Math.h"

namespace BaseLib {

class Vector3MathUtils {
public:
    using Vector3 = engine::Vector3;
    using Quaternion = engine::Quaternion;

    // True when |v| < 0.00001. The tolerance argument is accepted for callers but not used.
    static bool IsZero(float v, float e);
    // (v.x, 0, v.z).
    static Vector3 Vector3ZeroY(Vector3 v);
    // (to - from) in x and y with z = 0, normalised.
    static Vector3 GetDirection2D(Vector3 to, Vector3 from);
    // Distance in the x-y plane.
    static float GetDistance2D(Vector3 to, Vector3 from);
    static float GetDistance(Vector3 to, Vector3 from);
    // Look rotation along targetPos - startPos with the world's up; identity for points no more than
    // 0.00001 apart.
    static Quaternion GetRotation(Vector3 startPos, Vector3 targetPos);
    // The same, also giving the direction it looks along: (targetPos - startPos).Normalized(), the
    // length worked out once for both.
    static Quaternion GetRotation(Vector3 startPos, Vector3 targetPos, Vector3& dir);
    // Euler angles in degrees, each in [0, 360), of GetRotation.
    static Vector3 GetEulerAngles(Vector3 startPos, Vector3 targetPos);

    // x-z plane: the square of side `radius` whose near edge is centred on startPos and which extends
    // `radius` along the rotated forward axis; edges included, y ignored.
    static bool IsInRect(Vector3 startPos, Quaternion rotation, Vector3 pos, float radius);
    // x-z plane: whether point lies in the quadrilateral k0 k1 k2 k3 (corners in order), edges included.
    static bool CalPoint(Vector3 point, Vector3 k0, Vector3 k1, Vector3 k2, Vector3 k3);
    // (p1 - p0) x (p2 - p0) in two dimensions.
    static float Multiply(float p1x, float p1y, float p2x, float p2y, float p0x, float p0y);
    // Whether dir agrees in sign, component by component, with (targetPos - pos) normalised.
    static bool IsInMoving(Vector3 targetPos, Vector3 pos, Vector3 dir);
    // x-y plane: whether target lies in the polygon, covered as the fan of triangles from points[0].
    // False for fewer than 3 points.
    static bool IsInPoints(Vector3 target, const std::vector<Vector3>& points);
    static double CrossProduct(double x1, double y1, double x2, double y2);
    // Whether (x, y) lies in the triangle or on an edge, whatever the winding of the corners.
    static bool IsInTriangle(double x1, double y1, double x2, double y2, double x3, double y3, double x, double y);

    // Corners of a rect turned by the rotation about z, relative to the origin (z = 0): the two ends of
    // the near edge of width `width`, then the two far corners `height` away.
    static std::array<Vector3, 4> GetRectPoints(Quaternion rot, float width, float height);
    // Outline of a sector in the x-y plane: pos, then the points at distance `range` for the angles
    // a - degree/2, a, a + degree/2 with a = 90 - the rotation's angle about y.
    static std::array<Vector3, 4> GetSectorPoints(Quaternion rot, Vector3 pos, float range, float degree);
};

}  // namespace BaseLib
