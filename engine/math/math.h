#pragma once
// Thin value types over GLM that carry the game's conventions.
//
// World axes: +x right, +y up, +z forward (the head end of a creature points to +z).
// A rotation by +a degrees about +y turns +z towards +x. Euler angles are applied about z,
// then x, then y. Degrees in this API, radians inside the maths.
// A camera looks along its local +z with its local +y up and +x to the right of the screen.

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Infinity = INFINITY;

struct Vector2 : glm::vec2 {
    using glm::vec2::vec2;
    constexpr Vector2() : glm::vec2(0.0f) {}
    constexpr Vector2(const glm::vec2& v) : glm::vec2(v) {}

    float magnitude() const { return glm::length(glm::vec2(*this)); }
    float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const;

    static float Distance(Vector2 a, Vector2 b) { return glm::distance(glm::vec2(a), glm::vec2(b)); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);

    static const Vector2 zero, one, up, right;
};

struct Vector3 : glm::vec3 {
    using glm::vec3::vec3;
    constexpr Vector3() : glm::vec3(0.0f) {}
    constexpr Vector3(const glm::vec3& v) : glm::vec3(v) {}
    constexpr Vector3(Vector2 v) : glm::vec3(v.x, v.y, 0.0f) {}

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    // A unit vector in the same direction; the zero vector for very short vectors.
    Vector3 normalized() const;

    static float Distance(Vector3 a, Vector3 b) { return glm::distance(glm::vec3(a), glm::vec3(b)); }
    static float Dot(Vector3 a, Vector3 b) { return glm::dot(glm::vec3(a), glm::vec3(b)); }
    static Vector3 Cross(Vector3 a, Vector3 b) { return glm::cross(glm::vec3(a), glm::vec3(b)); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return glm::vec3(a) * glm::vec3(b); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return glm::vec3(a) + (glm::vec3(b) - glm::vec3(a)) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 direction, Vector3 normal);
    // The unsigned angle in degrees between two vectors.
    static float Angle(Vector3 from, Vector3 to);
    // The angle in degrees from `from` to `to` seen around `axis` (positive is a turn by +a about it).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Min(Vector3 a, Vector3 b) { return glm::min(glm::vec3(a), glm::vec3(b)); }
    static Vector3 Max(Vector3 a, Vector3 b) { return glm::max(glm::vec3(a), glm::vec3(b)); }

    static const Vector3 zero, one, up, down, left, right, forward, back;
};

struct Vector4 : glm::vec4 {
    using glm::vec4::vec4;
    constexpr Vector4() : glm::vec4(0.0f) {}
    constexpr Vector4(const glm::vec4& v) : glm::vec4(v) {}
};

// Arithmetic on the engine types gives engine types, so `(a - b).magnitude()` reads naturally.
#define ENGINE_VECTOR_OPERATORS(V, G)                                                       \
    inline V operator+(V a, V b) { return G(a) + G(b); }                                    \
    inline V operator-(V a, V b) { return G(a) - G(b); }                                    \
    inline V operator*(V a, V b) { return G(a) * G(b); }                                    \
    inline V operator/(V a, V b) { return G(a) / G(b); }                                    \
    inline V operator*(V a, float k) { return G(a) * k; }                                   \
    inline V operator*(float k, V a) { return G(a) * k; }                                   \
    inline V operator/(V a, float k) { return G(a) / k; }                                   \
    inline V operator-(V a) { return -G(a); }                                               \
    inline V& operator+=(V& a, V b) { a = G(a) + G(b); return a; }                          \
    inline V& operator-=(V& a, V b) { a = G(a) - G(b); return a; }                          \
    inline V& operator*=(V& a, float k) { a = G(a) * k; return a; }                         \
    inline V& operator/=(V& a, float k) { a = G(a) / k; return a; }
ENGINE_VECTOR_OPERATORS(Vector2, glm::vec2)
ENGINE_VECTOR_OPERATORS(Vector3, glm::vec3)
ENGINE_VECTOR_OPERATORS(Vector4, glm::vec4)
#undef ENGINE_VECTOR_OPERATORS

struct Quaternion : glm::quat {
    constexpr Quaternion() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f) {}
    constexpr Quaternion(const glm::quat& q) : glm::quat(q) {}
    // Components in x, y, z, w order (GLM's own constructor takes w first).
    static Quaternion FromXYZW(float x, float y, float z, float w) { return glm::quat(w, x, y, z); }

    // The rotation of Euler angles in degrees: about z first, then x, then y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The rotation that turns +z to `forward` and +y as near to `up` as it can.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3(0, 1, 0));
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    static Quaternion Inverse(Quaternion q) { return glm::inverse(glm::quat(q)); }
    static float Angle(Quaternion a, Quaternion b);
    static float Dot(Quaternion a, Quaternion b) { return glm::dot(glm::quat(a), glm::quat(b)); }

    // Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) is this rotation.
    Vector3 eulerAngles() const;
    Quaternion normalized() const { return glm::normalize(glm::quat(*this)); }

    static const Quaternion identity;
};

inline Quaternion operator*(Quaternion a, Quaternion b) { return glm::quat(a) * glm::quat(b); }
inline Vector3 operator*(Quaternion q, Vector3 v) { return glm::quat(q) * glm::vec3(v); }

struct Matrix4x4 : glm::mat4 {
    constexpr Matrix4x4() : glm::mat4(1.0f) {}
    constexpr Matrix4x4(const glm::mat4& m) : glm::mat4(m) {}

    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    Vector3 MultiplyPoint(Vector3 p) const;         // with the perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;      // affine only
    Vector3 MultiplyVector(Vector3 v) const;        // no translation
    Matrix4x4 inverse() const { return glm::inverse(glm::mat4(*this)); }

    static const Matrix4x4 identity;
};

inline Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) { return glm::mat4(a) * glm::mat4(b); }

// A colour with float channels in [0, 1] (values outside are kept).
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static Color Lerp(Color x, Color y, float t);
    bool operator==(const Color&) const = default;
    static const Color white, black, red, green, blue, clear, gray, yellow;
};

// A 32-bit colour with byte channels.
struct Color32 {
    unsigned char r = 0, g = 0, b = 0, a = 255;
    constexpr Color32() = default;
    constexpr Color32(unsigned char r_, unsigned char g_, unsigned char b_, unsigned char a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color32(Color c);
    explicit operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;
};

// An axis-aligned rectangle: position of the lower-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const Rect& o) const { return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax(); }
    bool operator==(const Rect&) const = default;
};

// An axis-aligned box: centre and half size.
struct Bounds {
    Vector3 center, extents;
    constexpr Bounds() = default;
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(glm::vec3(size) * 0.5f) {}
    Vector3 size() const { return glm::vec3(extents) * 2.0f; }
    Vector3 min() const { return glm::vec3(center) - glm::vec3(extents); }
    Vector3 max() const { return glm::vec3(center) + glm::vec3(extents); }
    void SetMinMax(Vector3 min, Vector3 max);
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    bool Contains(Vector3 p) const;
    bool Intersects(const Bounds& o) const;
};

namespace Mathf {
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.0f);
}
// The shortest difference between two angles in degrees, in [-180, 180].
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float maxDelta);
float LerpAngle(float a, float b, float t);
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothStep(float from, float to, float t);
}  // namespace Mathf

}  // namespace engine
