// Small value types for positions, rotations, colours and rectangles.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace platform {

constexpr float kPi = 3.14159265358979323846f;
// Multiply by this before calling sin or cos; the public rotation functions take and return
// degrees.
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// Plain value type that starts at zero; the operators return new values, and only += and -= change
// the object.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares the components exactly, so two results that differ by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    // Length of the vector.
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Unit vector in the same direction, or zero for a zero vector.
    Vector2 Normalized() const {
        float m = Magnitude();
        // The threshold also catches tiny lengths, where dividing would magnify rounding noise or
        // divide by zero.
        return m > 1e-9f ? *this / m : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // t is not clamped, unlike in Mathf::Lerp: 1.5 goes half the distance past b.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    // Text such as "(1080.0, 1920.0)".
    std::string ToString() const;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 can be passed wherever a Vector3 is expected, with z set to 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 Normalized() const {
        float m = Magnitude();
        // LookRotation relies on the zero result to notice a zero direction or two parallel axes.
        return m > 1e-9f ? *this / m : Vector3{};
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments matters: x cross y gives z, and swapping them gives -z.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
};

struct Quaternion {
    // The default is no rotation, which LookRotation uses for its fallback by returning {}.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;
    static constexpr Quaternion Identity() { return {}; }
    // Rotation from Euler angles in degrees, applied z, then x, then y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Rotation of `deg` degrees about `axis`.
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // Rotation whose forward (+z) axis is `forward` and whose up axis is as close to `up` as
    // possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
    // The right-hand rotation is applied first, so a * b turns a vector by b and then by a.
    // Swapping the factors generally gives another rotation.
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    // Euler angles in degrees (0..360), the inverse of Euler().
    Vector3 EulerAngles() const;
    // This is the conjugate, which equals the inverse only at unit length.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // Blends along the shorter arc from a to b; t is not clamped.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
};

struct Color {
    // Starts as opaque white, the neutral value for the component-wise multiply below.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Blends alpha together with the colour channels and does not clamp t, so values outside 0..1
    // can result.
    static Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    // Parses "#RRGGBB" or "#RRGGBBAA"; false if malformed.
    static bool FromHex(const std::string& hex, Color* out);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so neighbouring rectangles share their border: x = 10 lies
    // in both a rectangle spanning 0..10 and one spanning 10..20. A negative width or height
    // contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
};

// A 4x4 affine matrix, column vectors, m[row][col].
struct Matrix4 {
    // Starts as the identity. TRS and InverseAffine fill only the top three rows and depend on
    // this bottom row being 0, 0, 0, 1.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static Matrix4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // The right-hand matrix acts first, so for a parent and its child the world matrix is parent *
    // child.
    Matrix4 operator*(const Matrix4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // Inverse of an affine matrix.
    Matrix4 InverseAffine() const;
};

namespace Mathf {
// The upper bound is applied last, so if lo is greater than hi the result is hi.
inline float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
// Stays between the ends: Lerp(0, 10, 1.5) gives 10, where LerpUnclamped gives 15.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// The tolerance is 1e-5 up to magnitude 1 and grows with the larger value beyond that. Near 1000
// it is about 0.01, so 1000 and 1000.005 match, while 0 and 0.005 do not.
inline bool Approximately(float a, float b) {
    return std::fabs(a - b) < 1e-5f * std::max(1.f, std::max(std::fabs(a), std::fabs(b)));
}
// Rounds to the nearest integer, halves to even.
inline float Round(float v) {
    // Relies on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(v);
}
}  // namespace Mathf

}  // namespace platform
