/*
 * Each frame first checks whether this is a flight's last coin and already behind the character;
 * if so it starts the matching exit routine and destroys itself. Otherwise the magnet may pull the
 * coin, and its child spins once startSpin has set rotaychidcoi.
 */
#include "track/Chekdestroi.h"

#include "core/World.h"
#include "run/run.h"
#include "track/Spin.h"

namespace {
constexpr float kPullSpeed = 10.0f;
// During a long flight the pull grows by this factor every frame.
constexpr float kLongFlightPullGrowth = 1.3f;
// The magnet reaches coins up to 7 ahead of the character and 9 away from it.
constexpr float kMagnetAhead = 7.0f;
constexpr float kMagnetReach = 9.0f;
}  // namespace

void Chekdestroi::onStart() {
  coin = object().findChild("Coincon");
  startRoutine(startSpin());
}

vq::Routine Chekdestroi::startSpin() {
  co_await vq::wait(world().random().range(0.0f, 1.0f));
  rotaychidcoi = true;
}

void Chekdestroi::onFrame() {
  Playermuving* player = world().instance<Playermuving>();
  if (!player) return;
  const vq::Vec3 character = player->object().position();
  const vq::Vec3 at = object().position();
  const bool longFlightEnd = object().name() == tags::kCoinendtem2;
  const bool jetpackEnd = object().name() == tags::kCoinend;
  if (longFlightEnd && at.z < character.z) {
    // The exit routine is started on the player, because this coin is destroyed right after.
    player->startRoutine(player->exitdelaydestroiitemlong());
    world().destroy(object());
    return;
  }
  if (jetpackEnd && at.z < character.z) {
    player->startRoutine(player->exitdelaydestroiitem());
    world().destroy(object());
    return;
  }
  const RunState& run = world().context<RunState>();
  // The end coins are left out, so the magnet can't move the marks that end a flight.
  if (run.hutcoin && !longFlightEnd && !jetpackEnd && at.z <= character.z + kMagnetAhead &&
      glm::distance(at, character) < kMagnetReach)
    pull(character);
  if (rotaychidcoi)
    if (vq::SceneObject* spinning = coin.get()) turnAbout(*spinning, vq::kUp, kSpin * world().time().dt());
}

void Chekdestroi::pull(vq::Vec3 character) {
  // In a long flight the growth builds on the last frame's speed: from 10 to 13, then 16.9.
  // Otherwise speed is set back to 10.
  speed = world().context<RunState>().baylongcoin ? speed * kLongFlightPullGrowth : kPullSpeed;
  const float s = speed * world().time().dt();
  const vq::Vec3 at = object().position();
  vq::Vec3 step{0.0f};
  // The step along the track is twice the one across or up: at speed 10 and a frame of 0.02 s, 0.4
  // against 0.2.
  if (at.z < character.z) step.z = 2 * s;
  if (at.z > character.z) step.z = -2 * s;
  if (at.x < character.x) step.x = s;
  if (at.x > character.x) step.x = -s;
  if (at.y < character.y) step.y = s;
  if (at.y > character.y) step.y = -s;
  object().translate(step);
}
