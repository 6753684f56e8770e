#pragma once
// Keeps the chaser behind its target, the character: `folow.distance` behind along z,
// `folow.height1` to the side during the catch and a little to one side otherwise, `height`
// above it; the height and the side eased at their own rates (per second), the z held
// exactly. Both distances are the world's ChaseState::folow. Its turn is left alone:
// only the catch turns it.
#include "core/Component.h"
#include "core/SceneObject.h"

class folow : public vq::ComponentOf<folow> {
 public:
  vq::ObjectRef target;
  float height = 0;
  float heightDamping = 2;
  float heightDamping1 = 2;

  float wantedHeight = 0, wantedHeight1 = 0;
  float currentHeight = 0, currentHeight1 = 0;

  void onStart() override;
  // After the character has moved in the frame, so that the chaser keeps its distance.
  void onLateFrame() override;

  // Across from the character at x: the catch's `folow.height1`, or without one a little
  // to the side, out of the camera's line to the character.
  static float side(float x, float height1);
};
