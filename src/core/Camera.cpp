/*
 * Turns the camera object's pose and lens fields into left-handed view and projection matrices,
 * and takes world points to pixels through both.
 */
#include "core/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "core/SceneObject.h"

namespace vq {

float Camera::cullDistance(int layer) const {
  if (layer < 0 || layer >= kLayers) return farClip;
  const float d = layerCullDistances[static_cast<size_t>(layer)];
  // A layer can only shorten the view: with farClip 1000, 200 gives 200, while 0 and 5000 give
  // 1000.
  return d > 0.0f && d < farClip ? d : farClip;
}

Mat4 Camera::viewMatrix() const {
  const SceneObject& o = object();
  const Vec3 eye = o.position();
  const Quat r = o.rotation();
  return glm::lookAtLH(eye, eye + r * kForward, r * kUp);
}

Mat4 Camera::projectionMatrix(float aspect) const {
  if (projection == Projection::Orthographic) {
    const float h = orthographicSize;
    return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearClip, farClip);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Vec3 Camera::worldToScreen(Vec3 point, Screen screen) const {
  const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  const glm::vec4 view = viewMatrix() * glm::vec4(point, 1.0f);
  const glm::vec4 clip = projectionMatrix(aspect) * view;
  // In perspective w is 0 in the camera's own plane, where the tiny divisor avoids dividing by
  // zero. Behind the camera w is negative and mirrors x and y, so callers must check the returned
  // depth.
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  const Vec2 ndc{clip.x / w, clip.y / w};
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(screen.width),
          (ndc.y * 0.5f + 0.5f) * static_cast<float>(screen.height), view.z};
}

}  // namespace vq
