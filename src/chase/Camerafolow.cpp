#include "chase/Camerafolow.h"

#include <algorithm>
#include <cmath>

#include "chase/ChaseState.h"
#include "chase/Perencamera.h"
#include "chase/emty.h"
#include "core/Camera.h"
#include "core/Physics.h"
#include "core/World.h"
#include "run/run.h"
#include "ui/ui.h"

namespace {
// A flight's flag ends once the character is this low and falling faster than this.
constexpr float kLandedBelow = 4.1f, kLandingFall = -1;
// Below this z the character stands at the menu position: the camera holds its view.
constexpr float kMenuZ = -2;
// On a long flight this high the camera keeps its rotation.
constexpr float kLongFlightView = 12;
constexpr float kShake = 0.2f;
constexpr int kShakes = 6, kDropSteps = 18;
constexpr float kDropStep = 0.1f;
// After a drop, per second, back towards the anchor.
constexpr float kDropReturn = 2;
// With the chaser close behind the character the camera rises this far over its anchor and
// looks down past him, so that the character stays clear of him; from 10 behind, or hidden,
// it is back on its anchor. Eased per second.
constexpr float kChaseLift = 0.8f, kChaseLiftRate = 3;
constexpr float kChaserClose = 2, kChaserGone = 10;
}  // namespace

void Camerafolow::onStart() {
  alowcall = true;
  if (vq::Camera* camera = object().get<vq::Camera>()) {
    camera->layerCullDistances.fill(0);
    camera->layerCullDistances[kNearLayer] = kNearLayerCull;
  }
}

void Camerafolow::onLateFrame() {
  vq::World& w = world();
  const RunState& run = w.context<RunState>();
  const ChaseState& chase = w.context<ChaseState>();
  const float dt = w.time().dt();
  vq::SceneObject& eye = object();
  if (alowcall && drop_ != vq::Vec3(0.0f)) {
    drop_ *= std::exp(-kDropReturn * dt);
    if (std::abs(drop_.y) < 1e-3f) drop_ = vq::Vec3(0.0f);
  }
  const vq::SceneObject* anchor = folowtofly.get();
  if (run.isplay && chase.perencamera.isfolowwenstartnew && anchor) {
    liftOverChaser(dt);
    eye.setPosition(anchor->position() + vq::Vec3(0, lift_, 0) + eye.rotation() * offset());
  } else if (offset() != applied_) {
    eye.setPosition(eye.position() + eye.rotation() * (offset() - applied_));
  }
  applied_ = offset();
  if (run.isplay) landFlight();

  // The rig's fly-in turns the camera along with its anchor until the run is followed.
  if (const Perencamera* rig = w.instance<Perencamera>(); rig && rig->flyingIn()) {
    eye.setLocalRotation(vq::Quat(1, 0, 0, 0));
    return;
  }
  Playermuving* player = w.instance<Playermuving>();
  const vq::SceneObject* look = tagetlockat.get();
  if (!player || !look) return;
  const vq::Vec3 at = player->object().position();
  if (at.z <= kMenuZ || (run.baylongcoin && at.y >= kLongFlightView)) return;
  const vq::Vec3 direction = look->position() - eye.position();
  if (glm::dot(direction, direction) < 1e-12f) return;
  const vq::Quat wanted = glm::quatLookAtLH(glm::normalize(direction), vq::kUp);
  const float speed = chase.camerafolow.speed;
  eye.setRotation(glm::slerp(eye.rotation(), wanted, 1 - std::exp(-speed * dt)));
}

void Camerafolow::liftOverChaser(float dt) {
  const emty* chaser = world().instance<emty>();
  float wanted = 0;
  if (const vq::SceneObject* shown = chaser ? chaser->con.get() : nullptr; shown && shown->activeSelf()) {
    const float distance = world().context<ChaseState>().folow.distance;
    wanted = kChaseLift * std::clamp((kChaserGone - distance) / (kChaserGone - kChaserClose), 0.0f, 1.0f);
  }
  lift_ += (wanted - lift_) * (1 - std::exp(-kChaseLiftRate * dt));
}

void Camerafolow::landFlight() {
  RunState& run = world().context<RunState>();
  if (!run.flying()) return;
  run.giay = false;
  const Playermuving* player = world().instance<Playermuving>();
  if (!player) return;
  const bool down =
      player->object().position().y <= kLandedBelow && player->rb && player->rb->velocity().y < kLandingFall;
  if (down) run.baycoin = run.baylongcoin = false;
}

void Camerafolow::Effect() {
  startRoutine(shake());
}

vq::Routine Camerafolow::shake() {
  if (Soundmanager* sounds = world().instance<Soundmanager>()) sounds->Playruang();
  vq::Vec3 step{kShake, kShake, 0};
  for (int i = 0; i < kShakes; ++i) {
    co_await vq::wait(0.02f);
    shake_ += step;
    step = -step;
  }
}

vq::Routine Camerafolow::dowcamwenFly() {
  if (!alowcall) co_return;
  alowcall = false;
  for (int i = 0; i < kDropSteps; ++i) {
    co_await vq::wait(0.001f);
    drop_.y -= kDropStep;
  }
  co_await vq::wait(1);
  alowcall = true;
}

void Camerafolow::Intanceectff() {
  const vq::SceneObject* burst = Effects.get();
  if (!burst) return;
  vq::World& w = world();
  if (vq::SceneObject* last = child.get()) w.destroy(*last);
  vq::SceneObject& eye = object();
  child = &w.instantiate(*burst, eye.position() + vq::Vec3(0, -2, 5), eye.rotation(), &eye);
  startRoutine(endEffect(child));
}

vq::Routine Camerafolow::endEffect(vq::ObjectRef burst) {
  co_await vq::wait(kEffectSeconds);
  if (vq::SceneObject* shown = burst.get()) world().destroy(*shown);
}

std::span<const vq::Operation> Camerafolow::operations() const {
  static constexpr vq::Operation ops[] = {
      vq::operation<&Camerafolow::Effect>("Effect"),
      vq::operation<&Camerafolow::Intanceectff>("Intanceectff"),
      vq::operation<&Camerafolow::dowcamwenFly>("dowcamwenFly"),
  };
  return ops;
}
