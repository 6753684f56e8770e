#include "chase/Perencamera.h"

#include <algorithm>
#include <cmath>

#include "chase/ChaseState.h"
#include "chase/emty.h"
#include "core/Animator.h"
#include "core/PreferenceStore.h"
#include "core/World.h"
#include "run/run.h"
#include "track/track.h"
#include "ui/ui.h"

namespace {
// Above this the character is flying or high on a roof: the rig keeps 2 above it.
constexpr float kRoofTop = 5;
// From here up to the roof tops the character is on a train: 3 above it.
constexpr float kOnTrain = 4;
constexpr float kFirstGameTimeScale = 0.6f, kTimeScale = 0.8f;
constexpr int kNextSpeedUp = 1000;
constexpr float kTopStartSpeed = 15;
constexpr float kRigidFrom = 20, kDampingCap = 25;
constexpr int kApproachSteps = 100;
// A restart far down the track: the character steps back 5 and the rig 7, and the rig
// pulls in from 15 behind to 5.
constexpr float kRestartFrom = 10, kRestartDistance = 15;
// Seconds the rig takes to close its lag once z is rigid.
constexpr float kCatchUp = 0.5f;
}  // namespace

void Perencamera::onStart() {
  ChaseState::Rig& rig = world().context<ChaseState>().perencamera;
  if (!amin) amin = object().get<vq::Animator>();
  alow = true;
  rig.isfolowwenstartnew = false;
  isfolowsoll = true;
  distance = 5;
  rig.heightDamping2 = 3;
}

bool Perencamera::flyingIn() const {
  const vq::Animator* machine = amin.get();
  return machine && machine->enabled() && !world().context<ChaseState>().perencamera.isfolowwenstartnew;
}

float Perencamera::ease(float from, float to, float rate) const {
  return from + (to - from) * (1 - std::exp(-rate * world().time().dt()));
}

void Perencamera::onLateFrame() {
  const RunState& run = world().context<RunState>();
  const ChaseState::Rig& rig = world().context<ChaseState>().perencamera;
  const vq::SceneObject* followed = target.get();
  if (!world().instance<Playermuving>() || !run.isplay || !followed || !rig.isfolowwenstartnew) return;
  const vq::Vec3 at = followed->position();
  if (!run.flying()) {
    if (at.y > kRoofTop) {
      height = 2;
    } else if (at.y >= kOnTrain) {
      height = 3;
    }
  }
  wantedRotationAngle = followed->eulerAngles().y;
  wantedHeight = at.y + height;
  wantedHeight1 = at.x + height1;
  wantedHeight2 = at.z + height2;

  const vq::Vec3 from = object().position();
  currentRotationAngle = ease(object().eulerAngles().y, wantedRotationAngle, rotationDamping);
  currentHeight = ease(from.y, wantedHeight, rig.heightDamping);
  currentHeight1 = ease(from.x, wantedHeight1, heightDamping1);
  currentHeight2 = ease(from.z, wantedHeight2, rig.heightDamping2);
  object().setPosition({currentHeight1, currentHeight, followZ(at.z - distance)});
}

// When the pull-in ends the eased z is still behind the rigid one, and closing in: the
// rig closes that gap along a curve that starts at the speed it was closing at and ends
// on the rigid z at the run's speed, rather than in one frame.
float Perencamera::followZ(float rigid) {
  const float dt = world().time().dt();
  if (isfolowsoll) {
    const float lag = currentHeight2 - rigid;
    lagSpeed_ = dt > 0 ? (lag - lag_) / dt : 0;
    lag_ = lag;
    catchUp_ = -1;
    return currentHeight2;
  }
  if (catchUp_ < 0) {
    catchUp_ = 0;
    // No faster than the gap allows without passing the rigid z.
    const bool closing = lag_ * lagSpeed_ < 0;
    catchUpTime_ = closing ? std::min(kCatchUp, 3 * std::abs(lag_ / lagSpeed_)) : kCatchUp;
  }
  if (catchUp_ >= catchUpTime_) return rigid;
  catchUp_ = std::min(catchUpTime_, catchUp_ + dt);
  const float s = catchUp_ / catchUpTime_;
  const float fromLag = 2 * s * s * s - 3 * s * s + 1, fromSpeed = s * s * s - 2 * s * s + s;
  return rigid + fromLag * lag_ + fromSpeed * catchUpTime_ * lagSpeed_;
}

void Perencamera::playallgame() {
  if (!alow) return;
  height = 3;
  amin = object().get<vq::Animator>();
  if (Playermuving* player = world().instance<Playermuving>()) player->intheplaysceenmain();
  if (emty* chaser = world().instance<emty>()) chaser->startRoutine(chaser->animationrunplay());
  startRoutine(pullin());
  world().context<ChaseState>().perencamera.isfolowwenstartnew = true;
  alow = false;
}

vq::Routine Perencamera::pullin() {
  vq::World& w = world();
  vq::PreferenceStore* prefs = w.services().prefs;
  w.time().setTimeScale(prefs && !prefs->hasKey("hd") ? kFirstGameTimeScale : kTimeScale);
  startRoutine(approach());
  w.context<RunState>().coinforuplv = kNextSpeedUp;
  co_await vq::wait(kReplayGate);
  if (vq::Animator* machine = amin.get()) machine->setEnabled(false);
  alow = true;
  co_await vq::wait(3);
}

vq::Routine Perencamera::approach() {
  vq::World& w = world();
  Playermuving* player = w.instance<Playermuving>();
  if (player && player->object().position().z >= kRestartFrom) {
    player->object().translate({0, 0, -5});
    object().translate({0, 0, -7});
    distance = kRestartDistance;
    for (int i = 0; i < kApproachSteps; ++i) {
      co_await vq::wait(0.001f);
      distance -= 0.1f;
    }
    co_return;
  }
  RunState& run = w.context<RunState>();
  ChaseState::Rig& rig = w.context<ChaseState>().perencamera;
  for (int i = 0; i < kApproachSteps; ++i) {
    co_await vq::wait(0.002f);
    if (run.speedmuving <= kTopStartSpeed) run.speedmuving += 1;
    if (rig.heightDamping2 <= kDampingCap) {
      rig.heightDamping2 += 1;
      if (rig.heightDamping2 == kRigidFrom) {
        isfolowsoll = false;
        rig.heightDamping2 = kRigidFrom;
        co_return;
      }
    }
  }
}

void Perencamera::GetItemFly() {
  world().context<ChaseState>().perencamera.heightDamping = 1;
}

void Perencamera::DeleteIItemFly() {
  startRoutine(delayfly());
}

vq::Routine Perencamera::delayfly() {
  co_await vq::wait(2);
  world().context<ChaseState>().perencamera.heightDamping = 5;
}

void Perencamera::ShowEffcts(bool value) {
  if (EffctsFly) EffctsFly->setActive(value);
}

// The end of the fly-in to the menu view shows the main menu.
void Perencamera::OpenUIAnimation() {
  camfirsttime = false;
  if (UImanager* menus = world().instance<UImanager>()) menus->uianimstarmain(true);
}

void Perencamera::HidemapItro() {
  if (mapitro* intro = world().instance<mapitro>()) intro->HidemapItro();
}

void Perencamera::locktheagain() {
  if (vq::Animator* machine = amin.get()) machine->setBool("again", false);
}

std::span<const vq::Operation> Perencamera::operations() const {
  static constexpr vq::Operation ops[] = {
      vq::operation<&Perencamera::playallgame>("playallgame"),
      vq::operation<&Perencamera::GetItemFly>("GetItemFly"),
      vq::operation<&Perencamera::DeleteIItemFly>("DeleteIItemFly"),
      vq::operation<&Perencamera::OpenUIAnimation>("OpenUIAnimation"),
      vq::operation<&Perencamera::HidemapItro>("HidemapItro"),
      vq::operation<&Perencamera::locktheagain>("locktheagain"),
  };
  return ops;
}
