/*
 * Samples the pointer once a frame, follows a press from where it went down, and acts on the
 * character in the frame in which the move becomes long enough. The press is carried between
 * frames by iTouchStateFlag and the initial position.
 */
#include "run/SwipeControls.h"

#include <cmath>
#include <utility>

#include "core/World.h"
#include "run/Playermuving.h"

void SwipeControls::onFrame() {
  Playermuving* player = world().instance<Playermuving>();
  const RunState& run = world().context<RunState>();
  // No gestures during the slow start of a run, in pause or in menus.
  if (!run.isplay || !player || player->object().position().z <= 1 || run.speedmuving <= 10) return;

  const vq::Input& input = world().input();
  const vq::Pointer& pointer = input.pointer;
  // Integer division sets the upper limit: with a height of 1920, y is read between 0 and 1680.
  const int h = input.screen.height;
  if (pointer.onWidget) {
    // A press on a button or a scroll view belongs to the widget, however far it drags.
    iTouchStateFlag = 0;
  } else if (pointer.position.y < static_cast<float>(h - h / 8) && pointer.position.y > 0) {
    // Needs a fresh press, so a finger still held after a recognised swipe cannot start another.
    if (iTouchStateFlag == 0 && pointer.wentDown) {
      fInitialX = pointer.position.x;
      fInitialY = pointer.position.y;
      iTouchStateFlag = 1;
      sSwipeDirection = SwipeDirection::Null;
    }
    if (iTouchStateFlag == 1) {
      fFinalX = pointer.position.x;
      fFinalY = pointer.position.y;
      sSwipeDirection = swipeDirection();
      if (sSwipeDirection != SwipeDirection::Null) iTouchStateFlag = 2;
    }
    if (iTouchStateFlag == 2 || pointer.released) iTouchStateFlag = 0;
  }

  switch (std::exchange(sSwipeDirection, SwipeDirection::Null)) {
    case SwipeDirection::Duck:
      player->startRoutine(player->Muvingdow());
      break;
    case SwipeDirection::Jump:
      player->Jump();
      break;
    // Muvingleft is the move toward +x, despite its name.
    case SwipeDirection::Right:
      player->startRoutine(player->Muvingleft());
      break;
    case SwipeDirection::Left:
      player->startRoutine(player->Muvingright());
      break;
    case SwipeDirection::Null:
      break;
  }
}

// Checks the length first, then sorts by slope. With a width of 1080 and a sensitivity of 15 the
// move must exceed 72 pixels: (60, 80) is 100 long with slope 1.33, a jump. A slope of exactly 1
// or -1 gives Null, and the press stays tracked.
SwipeControls::SwipeDirection SwipeControls::swipeDirection() {
  const float dx = fFinalX - fInitialX;
  const float dy = fFinalY - fInitialY;
  inputX = dx;
  inputY = dy;
  // A vertical move divides by zero and gives an infinity, which still sorts as a jump or a roll.
  // No move at all gives NaN, but the length test returns before it is used.
  slope = dy / dx;
  fDistance = std::sqrt(dx * dx + dy * dy);
  if (fDistance <= static_cast<float>(world().input().screen.width) / fSensitivity) return SwipeDirection::Null;
  const float s = slope;
  if (dx >= 0 && dy > 0 && s > 1) return SwipeDirection::Jump;
  if (dx <= 0 && dy > 0 && s < -1) return SwipeDirection::Jump;
  if (dx > 0 && dy >= 0 && s >= 0 && s < 1) return SwipeDirection::Right;
  if (dx > 0 && dy <= 0 && s > -1 && s <= 0) return SwipeDirection::Right;
  if (dx < 0 && dy >= 0 && s > -1 && s <= 0) return SwipeDirection::Left;
  if (dx < 0 && dy <= 0 && s >= 0 && s < 1) return SwipeDirection::Left;
  if (dx >= 0 && dy < 0 && s < -1) return SwipeDirection::Duck;
  if (dx <= 0 && dy < 0 && s > 1) return SwipeDirection::Duck;
  // The exact diagonals.
  return SwipeDirection::Null;
}

SwipeControls::SwipeDirection SwipeControls::getSwipeDirection() {
  return std::exchange(sSwipeDirection, SwipeDirection::Null);
}
