#pragma once
// The double tap that puts the character on a hoverboard during a run: a press, a
// release, and a second press within 0.2 s of the first. After the second press the
// detector re-arms 1 s later. Also carries `Swipe`, a second swipe test that the game's
// steering does not use (SwipeControls steers), for a scene that binds it.
#include <span>

#include "core/Component.h"
#include "core/Math.h"

class input : public vq::ComponentOf<input> {
 public:
  float delaytimerforitemvan = 0;  // seconds of game time, advanced on every read
  int alow = 0;                    // 1 once a first press has been seen
  int alow1 = 0;                   // 1 once a release has been seen after it
  float lasttimer = 0;             // the clock at the first press
  float secontme = 0;              // the clock at the second press

  int checkgetmosechange = 0;
  vq::Vec2 firstPressPos{0.0f}, secondPressPos{0.0f}, currentSwipe{0.0f};

  void onStart() override;
  void onFrame() override;
  // The double-tap reader.
  void getinputitemvan();
  // The second swipe test: any move out of the four dead sectors around the diagonals.
  void Swipe();

  std::span<const vq::Operation> operations() const override;

 private:
  vq::Routine activateBoard();
  vq::Routine rearm();
  vq::Routine testSwipe();
};
