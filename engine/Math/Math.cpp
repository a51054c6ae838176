/*
 * Turns angles, axes and directions into unit quaternions and back into Euler angles, and holds
 * the colour parser and the box tests. Euler chains three AngleAxis results and EulerAngles undoes
 * that same order, so the two must change together. LookRotation builds three perpendicular axes
 * and leaves the conversion to FromMatrix. Axes and directions too short to normalise end as
 * identity or a fallback axis rather than a division by zero.
 */
#include "engine/Math/Math.h"

#include <algorithm>
#include <cstring>

namespace engine {

// The quaternion stores the half angle because rotating a vector applies it twice. 90 degrees
// about +y gives (0, 0.7071, 0, 0.7071).
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    Quaternion qx = AngleAxis(xDeg, Vector3::Right());
    Quaternion qy = AngleAxis(yDeg, Vector3::Up());
    Quaternion qz = AngleAxis(zDeg, Vector3::Forward());
    return (qy * qx * qz).Normalized();
}

// Takes a pure rotation matrix without scale, the digits being row and column. Each branch divides
// by four times one component, and the tests pick a large one so that s stays well away from zero.
// A half turn about +y has the diagonal -1, 1, -1: the trace is -1, m11 wins, s is 4 and the
// result is y = 1, w = 0.
static Quaternion FromMatrix(float m00, float m01, float m02, float m10, float m11, float m12, float m20,
                             float m21, float m22) {
    Quaternion q;
    float trace = m00 + m11 + m22;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q.w = 0.25f * s;
        q.x = (m21 - m12) / s;
        q.y = (m02 - m20) / s;
        q.z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q.w = (m21 - m12) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m02 + m20) / s;
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q.w = (m02 - m20) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q.w = (m10 - m01) / s;
        q.x = (m02 + m20) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    return q.Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r == Vector3::Zero()) {
        // forward parallel to up: pick any perpendicular right axis
        r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::Right() : Vector3::Forward(), f).Normalized();
        // Looking straight up gives r = (-1, 0, 0) here, and u below becomes (0, 0, 1). A zero up
        // vector also takes this path.
        r = Vector3::Cross(r, f).Normalized();
        if (r == Vector3::Zero()) r = Vector3::Right();
    }
    Vector3 u = Vector3::Cross(f, r);
    return FromMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = math::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal inputs sin(th) is almost zero and the divisions below lose precision, so a
    // normalised straight blend is used.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float th = std::acos(d);
    float s0 = std::sin((1 - t) * th) / std::sin(th);
    float s1 = std::sin(t * th) / std::sin(th);
    return Quaternion{a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1}
        .Normalized();
}

// The dot product is the cosine of half the angle, hence the doubling, and its absolute value puts
// q and -q zero degrees apart. Rotations closer than about 0.16 degrees report exactly 0.
float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalized();
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    float sx = math::Clamp(-m12, -1.0f, 1.0f);
    // asin limits x to -90..90, so angles may come back as another set for the same rotation: 120,
    // 0, 0 returns as 60, 180, 180.
    float ax = std::asin(sx);
    float ay, az;
    // Near x = 90 or -90 degrees, y and z turn about the same axis and the four atan2 inputs all
    // approach zero, so z becomes 0 and y takes the whole turn.
    if (std::fabs(sx) < 0.99999f) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        ay = std::atan2(-m20, m00);
        az = 0;
    }
    auto fix = [](float rad) {
        float d = math::Repeat360(rad * kRad2Deg);
        // tiny negative noise would otherwise show as 359.99999
        if (d > 359.9999f) d = 0;
        return d;
    };
    return {fix(ax), fix(ay), fix(az)};
}

// Writes out only on success. FF8000 gives 255, 128, 0 and the preset alpha 255, so (1, 0.502, 0,
// 1).
bool Color::TryParseHtml(const char* text, Color& out) {
    if (!text) return false;
    if (*text == '#') ++text;
    size_t n = std::strlen(text);
    if (n != 6 && n != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return false;
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

// Needs extents that are not negative, since std::clamp requires lo <= hi. A point inside comes
// back unchanged.
Vector3 Bounds::ClosestPoint(Vector3 p) const {
    Vector3 lo = Min(), hi = Max();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

}  // namespace engine
