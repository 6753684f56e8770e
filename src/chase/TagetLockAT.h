#pragma once
// The camera's look-at target: level with the character along the track, its height and
// its place across the lanes eased after the character's, kept between y -1 and 16.
#include "core/Component.h"
#include "core/SceneObject.h"

class TagetLockAT : public vq::ComponentOf<TagetLockAT> {
 public:
  // Up to a little above flight height (14.9): a lower ceiling would tilt the camera down
  // at the track during a flight and leave the character above the top of the picture.
  static constexpr float kLowest = -1, kHighest = 16;

  vq::ObjectRef TAGETPLAYER;  // the character (set in the scene)
  float height = 0;           // above the character
  float height1 = 0;          // across, from the character
  float heightDamping = 2;    // per second, in height
  float heightDamping1 = 2;   // per second, across
  float rotationDamping = 3;
  float wantedHeight = 0, wantedHeight1 = 0, currentHeight = 0, currentHeight1 = 0;

  // After the character has moved in the frame and before the camera turns towards it.
  void onLateFrame() override;
};
