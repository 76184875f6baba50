/*
 * Implements the larger operations of the vector, rotation, matrix, colour and box types, plus the
 * scalar helpers in Mathf. Values are converted to GLM types for the arithmetic and back on
 * return. Angles come in and go out in degrees and are converted to radians around the
 * trigonometry. Degenerate input such as a zero-length direction mostly gets an explicit fallback,
 * so that a division or acos does not produce NaN.
 */
#include "engine/math/math.h"

#include <algorithm>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

namespace engine {

const Vector2 Vector2::zero{0, 0}, Vector2::one{1, 1}, Vector2::up{0, 1}, Vector2::right{1, 0};
const Vector3 Vector3::zero{0, 0, 0}, Vector3::one{1, 1, 1}, Vector3::up{0, 1, 0}, Vector3::down{0, -1, 0},
    Vector3::left{-1, 0, 0}, Vector3::right{1, 0, 0}, Vector3::forward{0, 0, 1}, Vector3::back{0, 0, -1};
const Quaternion Quaternion::identity{};
const Matrix4x4 Matrix4x4::identity{};
const Color Color::white{1, 1, 1, 1}, Color::black{0, 0, 0, 1}, Color::red{1, 0, 0, 1}, Color::green{0, 1, 0, 1},
    Color::blue{0, 0, 1, 1}, Color::clear{0, 0, 0, 0}, Color::gray{0.5f, 0.5f, 0.5f, 1}, Color::yellow{1, 0.92f, 0.016f, 1};

namespace {
// Vectors no longer than this normalise to exactly zero, which the rotation builders below test
// for.
constexpr float kEpsilonNormal = 1e-5f;
}

Vector2 Vector2::normalized() const {
    float m = magnitude();
    return m > kEpsilonNormal ? Vector2(glm::vec2(*this) / m) : Vector2();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return glm::vec2(a) + (glm::vec2(b) - glm::vec2(a)) * t;
}

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > kEpsilonNormal ? Vector3(glm::vec3(*this) / m) : Vector3();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 d = glm::vec3(target) - glm::vec3(current);
    float dist = d.magnitude();
    // Returning target itself avoids overshoot and rounding drift. The zero test matters for a
    // negative maxDistance, which otherwise moves away from the target.
    if (dist <= maxDistance || dist == 0.0f) return target;
    return glm::vec3(current) + glm::vec3(d) / dist * maxDistance;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return glm::vec3(v) / std::sqrt(sq) * maxLength;
    return v;
}

// Dividing by the squared length means onNormal need not be unit length: (3, 4, 0) onto (0, 2, 0)
// gives 8 / 4 = 2 times the normal, (0, 4, 0).
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sq = onNormal.sqrMagnitude();
    if (sq < 1e-12f) return zero;
    return glm::vec3(onNormal) * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return glm::vec3(v) - glm::vec3(Project(v, planeNormal)); }

// The normal must be unit length. Direction (1, -1, 0) against normal (0, 1, 0) gives (1, 1, 0).
Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    return glm::vec3(direction) - 2.0f * Dot(normal, direction) * glm::vec3(normal);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float unsignedAngle = Angle(from, to);
    // From +z to +x about +y the cross product is +y, so the angle is +90. A zero dot product
    // counts as positive.
    float sign = Dot(axis, Cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    glm::quat qx = glm::angleAxis(x * Deg2Rad, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(y * Deg2Rad, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(z * Deg2Rad, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, which gives the z, x, y order.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity;
    return glm::angleAxis(degrees * Deg2Rad, glm::vec3(n));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Up and forward are parallel: pick any perpendicular right axis.
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up : Vector3::right, f);
    }
    // Up need not be perpendicular to forward, so the cross product can be shorter than 1. With r
    // and f both unit and perpendicular, u needs no normalising.
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    glm::mat3 m{glm::vec3(r), glm::vec3(u), glm::vec3(f)};
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    // glm::rotation expects unit vectors, hence the normalising above.
    return glm::rotation(glm::vec3(a), glm::vec3(b));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return glm::slerp(glm::quat(a), glm::quat(b), Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation. Flipping b when the dot product is negative makes the blend
    // take the shorter way round.
    glm::quat qb = glm::dot(glm::quat(a), glm::quat(b)) < 0.0f ? -glm::quat(b) : glm::quat(b);
    return glm::normalize(glm::quat(a) * (1.0f - t) + qb * t);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, so the result stays within 0 to 180 degrees.
    float dot = std::fmin(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    // Differences below about 0.16 degrees are reported as 0, and RotateTowards then snaps to its
    // target.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3.
    return glm::slerp(glm::quat(from), glm::quat(to), std::fmin(1.0f, maxDegrees / angle));
}

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Adding 360 to a tiny negative value can round to 360 exactly, which must become 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
    // The rotation matrix is Ry(b) · Rx(a) · Rz(c); m(r, c) reads row r, column c.
    glm::mat3 m = glm::mat3_cast(glm::normalize(glm::quat(*this)));
    auto at = [&](int row, int col) { return m[col][row]; };
    float sinA = Mathf::Clamp(-at(1, 2), -1.0f, 1.0f);
    float a = std::asin(sinA), b, c;
    // Within about 0.8 degrees of straight up or down, y and z turn about nearly the same axis, so
    // z is set to 0 and y takes the whole turn.
    if (std::fabs(sinA) < 0.9999f) {
        b = std::atan2(at(0, 2), at(2, 2));
        c = std::atan2(at(1, 0), at(1, 1));
    } else {
        c = 0.0f;
        b = std::atan2(-at(2, 0), at(0, 0));
    }
    return {Wrap360(a * Rad2Deg), Wrap360(b * Rad2Deg), Wrap360(c * Rad2Deg)};
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    glm::mat4 r = glm::mat4_cast(glm::quat(rotation));
    // Scaling the columns applies scale before rotation, and the translation in column 3 comes
    // last.
    r[0] *= scale.x;
    r[1] *= scale.y;
    r[2] *= scale.z;
    r[3] = glm::vec4(glm::vec3(position), 1.0f);
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    glm::vec4 v = glm::mat4(*this) * glm::vec4(glm::vec3(p), 1.0f);
    return v.w != 0.0f ? glm::vec3(v) / v.w : glm::vec3(v);
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const { return glm::vec3(glm::mat4(*this) * glm::vec4(glm::vec3(p), 1.0f)); }

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const { return glm::mat3(glm::mat4(*this)) * glm::vec3(v); }

Color Color::Lerp(Color x, Color y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Color32::Color32(Color c) {
    // Rounds to nearest, so 0.5 becomes 127.5 and then 128.
    auto to = [](float v) { return static_cast<unsigned char>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    r = to(c.r);
    g = to(c.g);
    b = to(c.b);
    a = to(c.a);
}

void Bounds::SetMinMax(Vector3 mn, Vector3 mx) {
    // Extents must be set first because center is derived from them: 2 to 6 gives extents 2 and
    // center 4.
    extents = (glm::vec3(mx) - glm::vec3(mn)) * 0.5f;
    center = glm::vec3(mn) + glm::vec3(extents);
}

// A default box is the single point at the origin, so growing one keeps the origin inside.
void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.min());
    Encapsulate(other.max());
}

// All faces are inclusive, unlike Rect::Contains, which leaves out the upper edges.
bool Bounds::Contains(Vector3 p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

namespace Mathf {
// Floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp absorbs
// rounding error, and length must not be zero.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 5 stays 5 in the doubled period and folds back to 3 - 2 = 1.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the raw 340 becomes -20, the short way round.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The result is not wrapped: from 350 towards 10 by 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t² - 2t³ has zero slope at both ends; t = 0.25 becomes about 0.156.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
}  // namespace Mathf

}  // namespace engine
