/*
 * Geometry of a rotated box, done by projecting points and directions onto its three axes so that
 * tests become comparisons with the half sizes. Make yields non-negative half sizes and takes the
 * axes from AxesOf; the other methods rely on both. ClosestPoint also drives the search for the
 * distance to a segment, while the box-box and ray tests compare projected intervals directly.
 */
#include "engine/Physics/OrientedBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
float Comp(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
}  // namespace

OrientedBox OrientedBox::Make(Vector3 center, Vector3 halfExtents, Quaternion orientation) {
    OrientedBox b;
    b.center = center;
    AxesOf(orientation, b.axis);
    // A mirrored size describes the same box; a negative half size would break the clamping and
    // the interval tests.
    b.half = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    return b;
}

// The axes are the columns of the rotation matrix, which this formula gives for unit length only.
// Example: a quarter turn about z has z = w = 0.7071, so zz = wz = 0.5 and axes[0] = {0, 1, 0}.
void OrientedBox::AxesOf(Quaternion q, Vector3 (&axes)[3]) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    axes[0] = {1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)};
    axes[1] = {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)};
    axes[2] = {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)};
}

Vector3 OrientedBox::ClosestPoint(Vector3 p) const {
    Vector3 d = p - center;
    Vector3 out = center;
    bool inside = true;
    for (int j = 0; j < 3; ++j) {
        float h = Comp(half, j);
        float s = Vector3::Dot(d, axis[j]);
        if (s > h) {
            s = h;
            inside = false;
        } else if (s < -h) {
            s = -h;
            inside = false;
        }
        out += axis[j] * s;
    }
    return inside ? p : out;  // a point inside is returned as given, free of rounding
}

bool OrientedBox::Contains(Vector3 p) const {
    Vector3 d = p - center;
    for (int j = 0; j < 3; ++j)
        if (std::fabs(Vector3::Dot(d, axis[j])) > Comp(half, j)) return false;
    return true;
}

// Each half size adds its axis's absolute world components. Half sizes 1, 1, 1 turned 45 degrees
// about z give extents of about 1.414, 1.414 and 1.
Bounds OrientedBox::AxisAlignedBounds() const {
    Vector3 e;
    for (int j = 0; j < 3; ++j) {
        float h = Comp(half, j);
        e.x += std::fabs(axis[j].x) * h;
        e.y += std::fabs(axis[j].y) * h;
        e.z += std::fabs(axis[j].z) * h;
    }
    return {center, e};
}

float OrientedBox::SqrDistanceToSegment(Vector3 a, Vector3 b, float enough) const {
    // The distance to a convex set is convex along the segment: golden-section search on t.
    auto f = [&](float t) {
        Vector3 p = Vector3::Lerp(a, b, t);
        return (ClosestPoint(p) - p).SqrMagnitude();
    };
    float fa = f(0), fb = f(1);
    if (fa <= enough) return fa;
    if (fb <= enough) return fb;
    constexpr float kInvPhi = 0.6180339887f;
    float lo = 0, hi = 1;
    float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    // Each round keeps 0.618 of the interval and reuses one sample, so it costs one new
    // evaluation. About 34 rounds reach 1e-7; the cap ends the loop if float rounding stalls it
    // earlier.
    for (int i = 0; i < 48 && hi - lo > 1e-7f && f1 > enough && f2 > enough; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = f(x2);
        }
    }
    return std::min({fa, fb, f1, f2});
}

bool OrientedBox::Intersects(const OrientedBox& o) const {
    constexpr float kEps = 1e-6f;
    float r[3][3], ar[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(axis[i], o.axis[j]);
            // For nearly parallel edges the cross product is close to zero and both sides of the
            // edge tests are rounding noise; the margin keeps that noise from separating touching
            // boxes.
            ar[i][j] = std::fabs(r[i][j]) + kEps;
        }
    Vector3 d = o.center - center;
    float t[3] = {Vector3::Dot(d, axis[0]), Vector3::Dot(d, axis[1]), Vector3::Dot(d, axis[2])};
    float a[3] = {half.x, half.y, half.z};
    float b[3] = {o.half.x, o.half.y, o.half.z};
    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) > a[i] + b[0] * ar[i][0] + b[1] * ar[i][1] + b[2] * ar[i][2]) return false;
    for (int j = 0; j < 3; ++j) {
        float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > b[j] + a[0] * ar[0][j] + a[1] * ar[1][j] + a[2] * ar[2][j]) return false;
    }
    // The nine axes made by crossing an edge of each box. They are needed because two boxes can be
    // apart edge to edge while all six face axes still show an overlap.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = a[i1] * ar[i2][j] + a[i2] * ar[i1][j];
            float rb = b[j1] * ar[i][j2] + b[j2] * ar[i][j1];
            float tt = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (tt > ra + rb) return false;
        }
    }
    return true;
}

bool OrientedBox::Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance,
                          Vector3& normal) const {
    Vector3 rel = origin - center;
    {
        // Quick rejection by the bounding sphere.
        float r2 = half.SqrMagnitude();
        float b = Vector3::Dot(rel, direction);
        float c = rel.SqrMagnitude() - r2;
        // Outside the sphere, b > 0 points away from it and b * b < c passes it by; this relies on
        // a unit direction.
        if (c > 0 && (b > 0 || b * b < c)) return false;
    }
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int j = 0; j < 3; ++j) {
        float h = Comp(half, j);
        float o = Vector3::Dot(rel, axis[j]);
        float d = Vector3::Dot(direction, axis[j]);
        if (std::fabs(d) < 1e-12f) {
            if (std::fabs(o) > h) return false;  // parallel to this slab and outside it
            continue;
        }
        // Distances to the slab's two planes: h = 1, o = -3, d = 1 gives 2 and 4. The ray is in
        // the box between the latest entry and the earliest exit.
        float t1 = (-h - o) / d, t2 = (h - o) / d;
        float sign = -1;  // entering through the -axis face when moving along +axis
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            enterAxis = j;
            enterSign = sign;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    // No entry axis is left when the direction is zero.
    if (enterAxis < 0 || tmin < 0 || tmin > maxDistance) return false;  // inside, behind or too far
    distance = tmin;
    normal = axis[enterAxis] * enterSign;
    return true;
}

}  // namespace engine
