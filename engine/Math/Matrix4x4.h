// An affine 4x4 matrix (bottom row 0 0 0 1), used for the transforms' local-to-world mapping.
#pragma once

#include "engine/Math/Math.h"

namespace engine {

struct Matrix4x4 {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};  // rows; column 3 is the translation

    static Matrix4x4 Identity() { return {}; }
    // Translation * rotation * scale.
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    Matrix4x4 operator*(const Matrix4x4& b) const;
    // With the translation; inline (a moved transform's world position is one).
    Vector3 MultiplyPoint(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    Vector3 MultiplyVector(Vector3 v) const;  // without the translation
    Vector3 GetColumn(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
    // The inverse; a singular matrix (zero scale) gives the identity.
    Matrix4x4 Inverse() const;
};

}  // namespace engine
