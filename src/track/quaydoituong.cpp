/*
 * Scales the turn by frame time, keeping its rate independent of frame rate.
 */
#include "track/quaydoituong.h"

#include "core/World.h"
#include "track/Spin.h"

void quaydoituong::onFrame() {
  constexpr float kTurn = 50.0f;
  turnAbout(object(), vq::kUp, kTurn * world().time().dt());
}
