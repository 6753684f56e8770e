#pragma once
// Vectors and rotations of the game world: x to the player's right, y up, z forward
// (a left-handed frame, as the character sees it). Angles in degrees unless named radians.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vq {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

// Euler angles in degrees, applied z first, then x, then y (roll, pitch, yaw).
Quat quatFromEuler(Vec3 degrees);
// The inverse of quatFromEuler, each angle in [0, 360).
Vec3 eulerFromQuat(Quat q);

}  // namespace vq
