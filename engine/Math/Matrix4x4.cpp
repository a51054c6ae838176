/*
 * Composes, applies and inverts affine transforms stored as three rows of four. The bottom row 0 0
 * 0 1 is implied by the arithmetic, so each operation must treat column 3 apart from the 3x3 part.
 */
#include "engine/Math/Matrix4x4.h"

namespace engine {

// Each column is a scaled axis after rotation, which is why scale acts first. r should be a unit
// quaternion, or it adds scale of its own.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Vector3 cx = r * Vector3{s.x, 0, 0};
    Vector3 cy = r * Vector3{0, s.y, 0};
    Vector3 cz = r * Vector3{0, 0, s.z};
    Matrix4x4 o;
    o.m[0][0] = cx.x; o.m[0][1] = cy.x; o.m[0][2] = cz.x; o.m[0][3] = t.x;
    o.m[1][0] = cx.y; o.m[1][1] = cy.y; o.m[1][2] = cz.y; o.m[1][3] = t.y;
    o.m[2][0] = cx.z; o.m[2][1] = cy.z; o.m[2][2] = cz.z; o.m[2][3] = t.z;
    return o;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    Matrix4x4 o;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            float v = m[r][0] * b.m[0][c] + m[r][1] * b.m[1][c] + m[r][2] * b.m[2][c];
            // The implied bottom row adds this matrix's translation to the last column only.
            if (c == 3) v += m[r][3];
            o.m[r][c] = v;
        }
    }
    return o;
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Inverts the 3x3 part through its cofactors, then derives the translation from it.
Matrix4x4 Matrix4x4::Inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    // Also catches a determinant that overflowed or is NaN.
    if (det == 0.0f || !std::isfinite(det)) return Identity();
    const float inv = 1.0f / det;
    Matrix4x4 o;
    o.m[0][0] = A * inv;
    o.m[0][1] = -(b * i - c * h) * inv;
    o.m[0][2] = (b * f - c * e) * inv;
    o.m[1][0] = B * inv;
    o.m[1][1] = (a * i - c * g) * inv;
    o.m[1][2] = -(a * f - c * d) * inv;
    o.m[2][0] = C * inv;
    o.m[2][1] = -(a * h - b * g) * inv;
    o.m[2][2] = (a * e - b * d) * inv;
    Vector3 t{m[0][3], m[1][3], m[2][3]};
    // MultiplyVector reads the 3x3 part only, so that must be complete by now. Scale 2 with
    // translation 6 inverts to scale 0.5 and translation -3.
    Vector3 nt = o.MultiplyVector(t);
    o.m[0][3] = -nt.x;
    o.m[1][3] = -nt.y;
    o.m[2][3] = -nt.z;
    return o;
}

}  // namespace engine
