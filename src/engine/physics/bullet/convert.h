#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/core/node.h"

// This folder is the physics layer's inside: nothing outside src/engine/physics includes it.
// Handedness is only a matter of how numbers are drawn, so they pass to Bullet and back unchanged.
namespace engine::bullet {

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

inline btTransform WorldPose(const Node& node) {
    return btTransform(ToBullet(node.Rotation()), ToBullet(node.Position()));
}

/// A doll's numbers come out of a download. Whatever they are, not-a-number included, Bullet gets sane ones.
inline float Bounded(float value, float least, float most) {
    return value >= least ? std::min(value, most) : least;
}

inline Vec3 Bounded(Vec3 v, float least, float most) {
    return {Bounded(v.x, least, most), Bounded(v.y, least, most), Bounded(v.z, least, most)};
}

}  // namespace engine::bullet
