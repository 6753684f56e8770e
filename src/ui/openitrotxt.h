#pragma once
// The intro title: its letters rise one after another to 4/10 of the height, wait, and
// slide off to the left one after another; then its state machine's "exir" is set, and the
// scene wires that to off().
#include <span>
#include <vector>

#include "core/Component.h"
#include "core/SceneObject.h"

namespace vq {
class Animator;
}

class openitrotxt : public vq::ComponentOf<openitrotxt> {
 public:
  static constexpr float kLetterDelay = 0.05f;  // between letters, going and coming back
  static constexpr float kRiseStep = 15.0f;     // up, a frame
  static constexpr int kMaxRiseSteps = 100;
  static constexpr float kBackDelay = 1.5f;  // from the last letter up to the return
  static constexpr float kBackStep = 10.0f;  // left, every 0.01 s
  static constexpr int kBackSteps = 100;

  vq::ObjectRef load;               // holds the letters
  std::vector<vq::ObjectRef> text;  // its children, in order
  vq::Ref<vq::Animator> amin;
  int x = 0;  // letters that have started to rise
  // The screen's height in the units of the letters' canvas, whose y is measured from its
  // bottom: a phone taller than the canvas's shape has more of them.
  float screenHeight() const;

  void onStart() override;
  void startopen();
  vq::Routine Effcts();
  vq::Routine Effctsitem(vq::ObjectRef oject);
  vq::Routine Effctsback(vq::ObjectRef oject);
  void off();

  std::span<const vq::Operation> operations() const override;
};
