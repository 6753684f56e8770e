#pragma once
// The swipe reader: turns a finger's swipe into a lane change, a jump or a roll of the
// character while a run is at running speed. A swipe counts once it is longer than
// W / fSensitivity pixels; the finger must be lifted before the next one. Positions are
// screen pixels, origin at the bottom left; the top eighth of the screen is not read.
// A gesture that starts on a widget (a button, a scroll view) is the widget's, not a swipe.
#include "core/Component.h"

class SwipeControls : public vq::ComponentOf<SwipeControls> {
 public:
  enum class SwipeDirection : int { Null = 0, Duck = 1, Jump = 2, Right = 3, Left = 4 };

  float fSensitivity = 15;
  float fInitialX = 0, fInitialY = 0;  // where the finger went down
  float fFinalX = 0, fFinalY = 0;      // where it is now
  float inputX = 0, inputY = 0;        // fFinal − fInitial
  float slope = 0;                     // inputY / inputX, ±infinity for a vertical move
  float fDistance = 0;
  // 0 idle, 1 finger down and tracked, 2 swipe recognised (back to 0 in the same frame).
  int iTouchStateFlag = 0;
  SwipeDirection sSwipeDirection = SwipeDirection::Null;

  void onFrame() override;
  // Classifies the move from fInitial to fFinal; stores inputX, inputY, slope, fDistance.
  SwipeDirection swipeDirection();
  // The pending direction, which is reset to Null.
  SwipeDirection getSwipeDirection();
};
