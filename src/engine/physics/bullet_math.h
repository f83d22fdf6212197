#pragma once

#include "engine/math/quaternion.h"

#include <LinearMath/btTransform.h>

// Nothing in Bullet depends on which hand the axes follow, so values cross as they are.
namespace engine {

inline btVector3 ToBullet(Vector3 v)
{
    return {v.x, v.y, v.z};
}

inline btQuaternion ToBullet(Quaternion q)
{
    return {q.x, q.y, q.z, q.w};
}

inline Vector3 FromBullet(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

inline Quaternion FromBullet(const btQuaternion& q)
{
    return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace engine
