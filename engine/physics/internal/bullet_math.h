#pragma once
// Conversions between the engine's value types and Bullet's. Both use the same axes and the
// same rotation sense, so the conversions only move numbers.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/math.h"

namespace engine::detail {

inline btVector3 ToBullet(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBullet(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion::FromXYZW(q.x(), q.y(), q.z(), q.w()); }
inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

}  // namespace engine::detail
