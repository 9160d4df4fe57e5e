/*
 * Converts between quaternions, Euler angles in degrees and transform matrices on top of glm,
 * which works in radians.
 */
#include "engine/core/math.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine {

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

Quat FromEuler(Vec3 degrees) {
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
           AngleAxis(degrees.z, {0, 0, 1});
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    Vec3 radians(std::asin(glm::clamp(-m[2].y, -1.f, 1.f)), 0, 0);
    if (std::abs(m[2].y) < 0.99999f) {
        radians.y = std::atan2(m[2].x, m[2].z);
        radians.z = std::atan2(m[0].y, m[1].y);
    } else {
        // Looking straight up or down, yaw and roll turn about the same axis: call it all yaw.
        radians.y = std::atan2(-m[0].z, m[0].x);
    }
    // The inverse functions also give negative angles: a yaw of -90 comes out as 270.
    return glm::mod(glm::degrees(radians) + 360.f, 360.f);
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // Scaling the columns of the rotation makes the scale act first, then the rotation, then the
    // shift.
    return {Vec4(m[0] * scale.x, 0), Vec4(m[1] * scale.y, 0), Vec4(m[2] * scale.z, 0), Vec4(position, 1)};
}

}  // namespace engine
