// The resets that clear the track around the character when a run goes on after a crash,
// lay fresh coins in front of it, and the coin clean-up they share.
#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/World.h"
#include "run/run.h"
#include "track/Makesupway.h"

vq::Routine Makesupway::MuvingbackAllemtyWendie() {
  world().context<RunState>().isplay = false;
  co_await vq::nextFrame();
  for (const vq::ObjectRef& ref : allemty)
    if (vq::SceneObject* o = ref.get()) o->translate({0.0f, 0.0f, muving});
  Enable();
  Deletecoin();
  randumtheemty();
  if (MapHowToPlay) MapHowToPlay->setActive(false);
  layCoinsAfterReset();
  snapCharacterToLane();
  moveCharacterPastMap4(85.0f);
}

vq::Routine Makesupway::MuvingbackAllemtyWenhaveitemVan(bool checkvan) {
  if (!alowback) co_return;
  alowback = false;
  if (!checkvan) world().context<RunState>().isplay = false;
  co_await vq::wait(0.02f);
  for (const vq::ObjectRef& ref : allemty)
    if (vq::SceneObject* o = ref.get()) o->translate({0.0f, 0.0f, muving});
  co_await vq::wait(0.2f);
  Enable();
  Deletecoin();
  randumtheemty();
  world().context<RunState>().isplay = true;
  if (MapHowToPlay) MapHowToPlay->setActive(false);
  layCoinsAfterReset();
  startRoutine(delay(checkvan));
  snapCharacterToLane();
  moveCharacterPastMap4(90.0f);
}

vq::Routine Makesupway::delay(bool) {
  co_await vq::wait(0.2f);
  alowback = true;
  world().context<RunState>().isplay = true;
}

void Makesupway::layCoinsAfterReset() {
  constexpr float kAhead = 16.0f;
  if (const vq::SceneObject* runner = character()) startRoutine(CreateCoinWenDie(runner->position().z + kAhead));
}

void Makesupway::snapCharacterToLane() {
  if (Playermuving* runner = world().instance<Playermuving>()) runner->startRoutine(runner->backtotruposison());
}

// A character caught on the first 90 of the quiet tunnel goes on from its far end, in the
// middle lane.
void Makesupway::moveCharacterPastMap4(float ahead) {
  vq::SceneObject* runner = character();
  const vq::SceneObject* tunnel = Map4.get();
  if (!runner || !tunnel) return;
  const vq::Vec3 at = runner->position();
  const float start = tunnel->position().z;
  if (start < at.z && at.z < start + 90.0f) runner->setPosition({0.0f, at.y, start + ahead});
}

void Makesupway::Deletecoin() {
  startRoutine(Delaydestroi());
}

vq::Routine Makesupway::Delaydestroi() {
  for (const vq::ObjectRef& ref : hidecoin)
    if (vq::SceneObject* o = ref.get()) o->setActive(false);
  // What lies on the track now goes; the fresh coins the reset lays meanwhile stay.
  const size_t coins = ManagerAllcoin.size();
  const size_t items = ManagerAllitem.size();
  co_await vq::nextFrame();
  for (auto [list, laid] : {std::pair{&ManagerAllcoin, coins}, std::pair{&ManagerAllitem, items}}) {
    const auto end = list->begin() + static_cast<std::ptrdiff_t>(std::min(laid, list->size()));
    for (auto it = list->begin(); it != end; ++it)
      if (vq::SceneObject* o = it->get()) world().destroy(*o);
    list->erase(list->begin(), end);
  }
}
