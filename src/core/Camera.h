#pragma once
// A camera: where the scene is seen from (its object's position, looking along the
// object's forward axis) and how it is projected. The renderer draws through the active
// camera tagged "MainCamera", else the first active one.
#include <array>

#include "core/Component.h"
#include "core/Input.h"
#include "core/Math.h"

namespace vq {

class Camera : public ComponentOf<Camera> {
 public:
  static constexpr int kLayers = 32;
  enum class Projection { Perspective, Orthographic };

  Projection projection = Projection::Perspective;
  float fieldOfView = 60.0f;      // vertical, degrees (perspective)
  float orthographicSize = 5.0f;  // half the view's height, world units (orthographic)
  float nearClip = 0.3f;          // world units
  float farClip = 1000.0f;        // world units
  // Per layer: objects on it further than this from the camera are not drawn; 0 means
  // the far clip.
  std::array<float, kLayers> layerCullDistances{};

  // The distance beyond which an object on `layer` is not drawn.
  float cullDistance(int layer) const;
  // World to camera space (the camera looks along +z, left-handed as the world is).
  Mat4 viewMatrix() const;
  // Camera space to clip space for a view of width / height `aspect`.
  Mat4 projectionMatrix(float aspect) const;
  // A world point in screen pixels (origin bottom left) and its depth along the view;
  // the depth is negative behind the camera.
  Vec3 worldToScreen(Vec3 point, Screen screen) const;
};

}  // namespace vq
