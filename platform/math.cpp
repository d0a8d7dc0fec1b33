/*
 * Works out the longer vector, quaternion, colour and matrix operations that math.h declares. The
 * quaternion code counts on unit length, so AngleAxis and LookRotation normalise their directions
 * and Slerp normalises its result. Matrices act on column vectors, so a product applies its
 * right-hand factor first; TRS builds a transform, operator* chains them and InverseAffine undoes
 * one. A zero forward in LookRotation, or a matrix too close to singular in InverseAffine, gives
 * the identity. Nothing here keeps state between calls.
 */
#include "platform/math.h"

#include <cstdio>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

std::string Vector2::ToString() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", x, y);
    return buf;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 a = axis.Normalized();
    // A unit quaternion holds half the angle: 90 degrees about z gives h = 45 degrees, so z and w
    // both come out near 0.707.
    float h = deg * kDeg2Rad * 0.5f, s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Gives the same result as q * v * inverse(q) with two cross products instead of two quaternion
// products. This holds only for a unit quaternion.
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * w + Vector3::Cross(u, t);
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    float sinx = 2.f * (w * x - y * z);
    // Rounding can push the sine slightly past 1, and asin would then return NaN.
    sinx = Mathf::Clamp(sinx, -1.f, 1.f);
    float ex = std::asin(sinx);
    float ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y));
    float ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z));
    auto wrap = [](float r) {
        // asin and atan2 return signed angles, so negative ones move up a full turn: -90 becomes
        // 270.
        float d = r * kRad2Deg;
        return d < 0 ? d + 360.f : d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    // A zero forward has no direction, so the result is no rotation.
    if (f.Magnitude() < 1e-6f) return {};
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.Magnitude() < 1e-6f) {
        // forward parallel to up: pick any perpendicular right axis
        r = Vector3::Cross({1, 0, 0}, f).Normalized();
        // Needed when forward and up both lie along x, where the first substitute axis gives a
        // zero cross product too.
        if (r.Magnitude() < 1e-6f) r = Vector3::Cross({0, 0, 1}, f).Normalized();
    }
    // f and r are perpendicular unit vectors, so u has unit length without normalising.
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns: r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z,
          m22 = f.z;
    // The branches pick a component that is well away from zero to divide by, and s is four times
    // that component. The identity has tr = 3, so s = 4 and w = 1. A half turn about x has tr =
    // -1, which would make s zero in the first branch; the second gives s = 4 and x = 1.
    float tr = m00 + m11 + m22;
    Quaternion q;
    if (tr > 0) {
        float s = std::sqrt(tr + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so flipping b when the dot product is negative makes the
    // blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float k0, k1;
    // For nearly equal rotations sin(th) is close to zero and the division below would be
    // unstable. Plain linear weights are close enough there, and the normalising at the end
    // restores unit length.
    if (d > 0.9995f) {
        k0 = 1 - t;
        k1 = t;
    } else {
        float th = std::acos(d), s = std::sin(th);
        k0 = std::sin((1 - t) * th) / s;
        k1 = std::sin(t * th) / s;
    }
    Quaternion q{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1,
                 a.w * k0 + b.w * k1};
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

bool Color::FromHex(const std::string& hex, Color* out) {
    // The length check comes before any digit is read, so the indexing below stays inside the
    // string. On failure *out is left untouched.
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return false;
    unsigned v[4] = {0, 0, 0, 255};
    // One pass per colour channel: "#FF8000" has three pairs and gives 255, 128, 0, while alpha
    // keeps its preset 255.
    for (size_t i = 0; i < (hex.size() - 1) / 2; ++i) {
        unsigned b = 0;
        for (int k = 0; k < 2; ++k) {
            char c = hex[1 + i * 2 + k];
            b <<= 4;
            if (c >= '0' && c <= '9')
                b |= c - '0';
            else if (c >= 'a' && c <= 'f')
                b |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                b |= c - 'A' + 10;
            else
                return false;
        }
        v[i] = b;
    }
    *out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
}

// Each scale factor multiplies a whole column of the rotation, so a point is scaled first, then
// rotated, then moved. The bottom row stays as the default matrix has it.
Matrix4 Matrix4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z, xy = q.x * q.y, xz = q.x * q.z,
          yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[0][1] = 2 * (xy - wz) * s.y;
    r.m[0][2] = 2 * (xz + wy) * s.z;
    r.m[1][0] = 2 * (xy + wz) * s.x;
    r.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
    r.m[1][2] = 2 * (yz - wx) * s.z;
    r.m[2][0] = 2 * (xz - wy) * s.x;
    r.m[2][1] = 2 * (yz + wx) * s.y;
    r.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// Row i of the product is the sum over k of m[i][k] times row k of `o`. Where the processor
// has SSE2 a whole row goes at once, its terms added to zero in the order k = 0..3 as the
// plain loop adds them, so both give the same bits.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
#if defined(__SSE2__)
    // The unaligned load is needed because Matrix4 does not ask for 16-byte alignment.
    const __m128 o0 = _mm_loadu_ps(o.m[0]), o1 = _mm_loadu_ps(o.m[1]);
    const __m128 o2 = _mm_loadu_ps(o.m[2]), o3 = _mm_loadu_ps(o.m[3]);
    for (int i = 0; i < 4; ++i) {
        __m128 row = _mm_add_ps(_mm_setzero_ps(), _mm_mul_ps(_mm_set1_ps(m[i][0]), o0));
        row = _mm_add_ps(row, _mm_mul_ps(_mm_set1_ps(m[i][1]), o1));
        row = _mm_add_ps(row, _mm_mul_ps(_mm_set1_ps(m[i][2]), o2));
        row = _mm_add_ps(row, _mm_mul_ps(_mm_set1_ps(m[i][3]), o3));
        _mm_storeu_ps(r.m[i], row);
    }
#else
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
            r.m[i][j] = s;
        }
#endif
    return r;
}

// Treats the point as having w = 1 and leaves out the bottom row, so there is no perspective
// division.
Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation column, as fits directions and offsets.
Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4 Matrix4::InverseAffine() const {
    // A transform flattened in z (a scale of z 0, as 2D scale tweens leave it) still
    // inverts within its plane: a unit normal stands in for the missing z axis.
    Matrix4 src = *this;
    if (std::fabs(m[0][2]) + std::fabs(m[1][2]) + std::fabs(m[2][2]) < 1e-9f) {
        Vector3 n =
            Vector3::Cross({m[0][0], m[1][0], m[2][0]}, {m[0][1], m[1][1], m[2][1]}).Normalized();
        // The x and y axes are themselves parallel or zero, so they span no plane to take a normal
        // from.
        if (n == Vector3{}) n = {0, 0, 1};
        src.m[0][2] = n.x;
        src.m[1][2] = n.y;
        src.m[2][2] = n.z;
    }
    // Invert the 3x3 part, then the translation.
    const auto& a = src.m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    Matrix4 r;
    // r is still the identity here, and that is the result when no usable inverse exists.
    if (std::fabs(det) < 1e-12f) return r;
    float id = 1.f / det;
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * id;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * id;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * id;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * id;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * id;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * id;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * id;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * id;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * id;
    Vector3 t{a[0][3], a[1][3], a[2][3]};
    // Undoing p -> A * p + t gives inverse(A) * p - inverse(A) * t, so the 3x3 part of r must be
    // complete before this line.
    Vector3 it = r.MultiplyVector(t);
    r.m[0][3] = -it.x;
    r.m[1][3] = -it.y;
    r.m[2][3] = -it.z;
    return r;
}

}  // namespace platform
