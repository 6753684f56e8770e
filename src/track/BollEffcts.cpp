/*
 * The routine started in onStart sets the lifetime of one second, while onFrame adds about 5 to
 * each axis of the scale over that time.
 */
#include "track/BollEffcts.h"

#include "core/World.h"
#include "track/Spin.h"

void BollEffcts::onStart() {
  startRoutine(destroyLater());
}

void BollEffcts::onFrame() {
  constexpr float kTumble = 5.0f;
  object().setLocalScale(object().localScale() + vq::Vec3(speed * world().time().dt()));
  turnAbout(object(), vq::kRight, kTumble);
  turnAbout(object(), vq::kUp, kTumble);
  turnAbout(object(), vq::kForward, kTumble);
}

vq::Routine BollEffcts::destroyLater() {
  co_await vq::wait(1.0f);
  world().destroy(object());
}
