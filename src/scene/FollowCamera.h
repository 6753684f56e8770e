#pragma once
// The scene's camera until the camera rigs are in: about 5 behind and 3 above the
// character, rigid along the track and eased across lanes and in height, looking ahead.
#include "core/Math.h"
#include "core/SceneObject.h"

namespace vq {
class World;
}

class FollowCamera : public vq::ComponentOf<FollowCamera> {
 public:
  static constexpr const char* kPlayer = "player";
  vq::Vec3 offset{0.0f, 3.0f, -5.0f};
  float easeRate = 8.0f;  // per second, across lanes and in height

  void onLateFrame() override;

 private:
  vq::ObjectRef player_;
  bool placed_ = false;
};

// The camera object "followcamera", tagged "MainCamera".
void buildFollowCamera(vq::World& world);
