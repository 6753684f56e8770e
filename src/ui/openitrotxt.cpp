/*
 * Runs a row of letters through a chain of routines: startopen() begins Effcts, which starts one
 * Effctsitem for each letter, and from there the chain goes on to Effctsback. The routines share
 * `text`, which onStart() fills, and the count `x`, so onStart() has to run before startopen().
 */
#include "ui/openitrotxt.h"

#include "core/Animator.h"
#include "core/Canvas.h"
#include "core/World.h"

void openitrotxt::onStart() {
  amin = object().get<vq::Animator>();
  text.clear();
  if (vq::SceneObject* letters = load.get())
    for (vq::SceneObject* letter : letters->children()) text.emplace_back(letter);
}

float openitrotxt::screenHeight() const {
  const vq::Screen screen = world().input().screen;
  const vq::Canvas* canvas = vq::canvasOf(object());
  return canvas ? canvas->placement(screen).max.y : static_cast<float>(screen.height);
}

void openitrotxt::startopen() {
  startRoutine(Effcts());
}

vq::Routine openitrotxt::Effcts() {
  for (const vq::ObjectRef& letter : text) {
    co_await vq::wait(kLetterDelay);
    startRoutine(Effctsitem(letter));
  }
}

vq::Routine openitrotxt::Effctsitem(vq::ObjectRef oject) {
  ++x;
  // The integer tenth of the height, times 4.
  const float top = static_cast<float>(static_cast<int>(screenHeight()) / 10 * 4);
  // The height is tested before each step, so a climb can pass `top` by less than 15 units; the
  // limit of 100 steps keeps it to 1500 units at most.
  for (int moves = 0; moves < kMaxRiseSteps; ++moves) {
    co_await vq::wait(0.001f);
    vq::SceneObject* letter = oject.get();
    if (!letter || letter->localPosition().y >= top) break;
    letter->setLocalPosition(letter->localPosition() + vq::Vec3(0, kRiseStep, 0));
  }
  if (x != static_cast<int>(text.size())) co_return;
  co_await vq::wait(kBackDelay);
  for (const vq::ObjectRef& letter : text) {
    co_await vq::wait(kLetterDelay);
    startRoutine(Effctsback(letter));
  }
  // Set once the last slide has been started, not once it has ended.
  if (vq::Animator* machine = amin.get()) machine->setBool("exir", true);
}

vq::Routine openitrotxt::Effctsback(vq::ObjectRef oject) {
  // 100 steps of 10 carry a letter 1000 units to the left.
  for (int i = 0; i < kBackSteps; ++i) {
    co_await vq::wait(0.01f);
    if (vq::SceneObject* letter = oject.get())
      letter->setLocalPosition(letter->localPosition() - vq::Vec3(kBackStep, 0, 0));
  }
}

void openitrotxt::off() {
  object().setActive(false);
}

std::span<const vq::Operation> openitrotxt::operations() const {
  static constexpr vq::Operation ops[] = {
      vq::operation<&openitrotxt::startopen>("startopen"),
      vq::operation<&openitrotxt::off>("off"),
  };
  return ops;
}
