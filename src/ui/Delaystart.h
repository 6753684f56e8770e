#pragma once
// The countdown after a pause, on the countdown object "showtextwhait": three beats of
// one real second each ("3", "2", "1"), the first as the object shows; the third gives the
// run its saved time scale back and hides the object. The beats run on real time, since
// the game's time stands still until the countdown ends.
#include <span>

#include "core/Component.h"
#include "core/SceneObject.h"

namespace vq {
class Label;
}

class Delaystart : public vq::ComponentOf<Delaystart> {
 public:
  static constexpr float kBeat = 1.0f;  // real seconds

  vq::Ref<vq::Label> delaysecon;  // the countdown's text

  void onStart() override;
  void onEnable() override;
  void onFrame() override;

  // One beat: shows the beat's number and counts down; the last one ends the countdown.
  void showdelaytext();

  std::span<const vq::Operation> operations() const override;

 private:
  void write(int beat);

  float toNextBeat_ = 0;
};
