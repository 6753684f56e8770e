#pragma once
// The tutorial overlay of the first run on a device: as the character passes each mark
// of the tutorial stretch, a sliding, fading arrow shows the move wanted there: right at
// z 7.89, left at 28, up (jump) at 40 and down (roll) at 55. After the last hint the
// overlay closes and the game runs at time scale 0.8. Whenever no run is in progress the
// overlay hides, which also ends a hint under way.
//
// The hint `howtostyle` is placed in screen pixels (origin at the bottom left) on a
// canvas; the overlay stretches over the whole screen with the hint anchored at its
// bottom left corner.
#include "core/Component.h"
#include "core/Math.h"
#include "core/SceneObject.h"

class howtoplay : public vq::ComponentOf<howtoplay> {
 public:
  // The character's z past which each hint starts.
  static constexpr float kRightMark = 7.89f, kLeftMark = 28.0f, kUpMark = 40.0f, kDownMark = 55.0f;
  // The time scale after the tutorial.
  static constexpr float kAfterTutorial = 0.8f;

  vq::ObjectRef howtostyle;       // the child "stylemuving": the hint
  vq::ObjectRef howtostylerotay;  // its child "img": the arrow, turned and faded
  // The hint has not been shown yet.
  bool rightbol = true, Leftbol = true, upbol = true, downbol = true;

  void onStart() override;
  void onFrame() override;

  vq::Routine ringht();
  vq::Routine left();
  vq::Routine up();
  vq::Routine down();

  // Where the hint is now, in screen pixels.
  vq::Vec2 hintPosition() const;

 private:
  // Puts the hint at a screen position with its arrow turned by `degrees` about z.
  void place(vq::Vec2 screenPixels, float degrees);
  void moveBy(vq::Vec2 screenPixels);
  void setArrowAlpha(float alpha);
  // One hint sliding across the screen; ends early once `stopWhenCleared` is false.
  vq::Routine slide(vq::Vec2 from, float degrees, vq::Vec2 step, int steps, const bool* stopWhenCleared);
  vq::Vec2 screenSize() const;
  float canvasScale() const;
};
