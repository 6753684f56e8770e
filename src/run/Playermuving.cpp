/*
 * Runs the character's frame update and holds the small helpers for animation, capsule, gravity
 * and position. Outside a run, onFrame hands over to the menu update; during one it scores, moves
 * forward, clamps the position to the playfield and sends a character that stopped between lanes
 * back to a centre. Sideways and vertical motion come from the rigid body, so this code just
 * corrects them. operations() publishes the actions by name.
 */
#include "run/Playermuving.h"

#include <algorithm>
#include <cmath>

#include "chase/chase.h"
#include "core/Animator.h"
#include "core/Physics.h"
#include "core/TrackGeometry.h"
#include "core/World.h"
#include "progress/progress.h"
#include "ui/ui.h"

// Before the first frame the character stands in its menu pose.
void Playermuving::onStart() {
  // Comes first because the menu pose uses the model rotation saved during set-up.
  setUp();
  playagainanimation();
}

RunState& Playermuving::run() const {
  return world().context<RunState>();
}

void Playermuving::onFrame() {
  const RunState& state = run();
  if (!state.isplay) {
    // A dead character must stay where it fell, and the menu update could put it back into the
    // menu pose.
    if (!heldStill_) menuFrame();
    return;
  }
  // Runs on each frame of a run, so a revived character is released as soon as isplay is true
  // again.
  letGo();
  vq::SceneObject& o = object();
  const vq::Time& time = world().time();
  // Skipped while time stands still: a scale of 0 would give the factor 0.3 cubed, 0.027, and the
  // score would collapse during a pause.
  if (time.timeScale() != 0) Getscore(time.timeScale());

  const float step = state.speedmuving * time.dt();
  if (checkdie) checkdie->translate({0, 0, step});
  o.translate({0, 0, step});

  vq::Vec3 p = o.position();
  const vq::Vec3 before = p;
  // The outer lane centres are at 2.5, so 3.5 leaves one unit of overshoot on either side. Above
  // height 9, in flight or under the edge guard, the limit tightens to the centres themselves.
  p.x = std::clamp(p.x, -3.5f, 3.5f);
  p.y = std::clamp(p.y, 0.5f, 25.0f);
  if (state.van && checkdie) checkdie->setPosition(p);
  if (p.y > 9) p.x = std::clamp(p.x, -2.5f, 2.5f);
  if (state.flying() || delayleftright) {
    p.x = std::clamp(p.x, -2.5f, 2.5f);
    // y is already at least 0.5 here, so this clamp matters for its upper limit, lowering 25 to
    // 15.
    p.y = std::clamp(p.y, -2.5f, 15.0f);
  }
  // Written back only when a clamp changed something; otherwise the position from the move and the
  // physics stands.
  if (p != before) o.setPosition(p);
  if (!state.van) {
    if (downvan) downvan->setActive(false);
    if (playermodol) playermodol->setPosition(p - vq::Vec3(0, 1, 0));
  }

  const auto& lanes = vq::track::kLaneCentres;
  // Exact comparison is enough, as a lane change in progress has a sideways speed and a settled
  // character sits on the centre itself. Standing at 1.9 with no sideways speed starts the snap to
  // 2.5.
  if (rb && rb->velocity().x == 0 && std::find(lanes.begin(), lanes.end(), p.x) == lanes.end())
    startRoutine(backtotruposison());
}

// Recomputed from the whole distance, not accumulated, so a new time scale rescales the entire
// score. 100 units at scale 1 give 3 × 100 × 2.197, cut to 659; at scale 1.1 the same distance
// gives 823.
void Playermuving::Getscore(float value) {
  const double distance = object().position().z - savethetranformcheckformuvingvoin;
  const double speedUp = std::pow(static_cast<double>(value) + 0.3, 3);
  run().coinmuving = static_cast<int>(std::trunc(3 * distance * speedUp));
}

void Playermuving::setBool(std::string_view parameter, bool value) {
  if (animationPlayer) animationPlayer->setBool(parameter, value);
}

void Playermuving::setCapsule(const CapsuleShape& shape) {
  if (!capsule) return;
  capsule->setCenter(shape.centre);
  capsule->setShape(shape.radius, shape.height);
}

// Acts on every body under the world's gravity, not on the character alone, and lasts until it is
// set again.
void Playermuving::setGravity(vq::Vec3 g) {
  if (vq::PhysicsSettings* physics = world().services().physics) physics->setGravity(g);
}

void Playermuving::playSwipe() {
  if (Soundmanager* sounds = world().instance<Soundmanager>()) sounds->PlaySwipe();
}

// The lane snap and the bounce back stop where a death holds the character.
void Playermuving::setX(float x) {
  if (heldStill_) return;
  vq::Vec3 p = object().position();
  p.x = x;
  object().setPosition(p);
}

// Unlike setX, this does not check for a death's hold.
void Playermuving::setY(float y) {
  vq::Vec3 p = object().position();
  p.y = y;
  object().setPosition(p);
}

std::span<const vq::Operation> Playermuving::operations() const {
  // Static, so the returned span outlives the call. playagain takes an argument, so its entry is a
  // lambda that starts the routine with 0; its cast requires the component to be a Playermuving.
  static constexpr vq::Operation ops[] = {
      vq::operation<&Playermuving::Muvingleft>("Muvingleft"),
      vq::operation<&Playermuving::Muvingright>("Muvingright"),
      vq::operation<&Playermuving::Jump>("Jump"),
      vq::operation<&Playermuving::Muvingdow>("Muvingdow"),
      vq::operation<&Playermuving::backtotruposison>("backtotruposison"),
      vq::operation<&Playermuving::jupamin>("jupamin"),
      vq::operation<&Playermuving::runamin>("runamin"),
      vq::operation<&Playermuving::delayfordestroiitemmain>("delayfordestroiitemmain"),
      vq::operation<&Playermuving::enterthedie>("enterthedie"),
      vq::operation<&Playermuving::Enterdieinfart>("Enterdieinfart"),
      vq::operation<&Playermuving::backtodie>("backtodie"),
      vq::operation<&Playermuving::OntheCasth>("OntheCasth"),
      vq::operation<&Playermuving::Inthecatch>("Inthecatch"),
      vq::operation<&Playermuving::OurtCut>("OurtCut"),
      vq::operation<&Playermuving::DelaytoFixAnimation>("DelaytoFixAnimation"),
      vq::operation<&Playermuving::playagainanimation>("playagainanimation"),
      vq::operation<&Playermuving::OpenMenu3D>("OpenMenu3D"),
      vq::operation<&Playermuving::loadinganimation>("loadinganimation"),
      vq::operation<&Playermuving::muvingtomodelonthestart>("muvingtomodelonthestart"),
      vq::operation<&Playermuving::intheplaysceenmain>("intheplaysceenmain"),
      vq::operation<&Playermuving::playnowthehere>("playnowthehere"),
      {"playagain", [](vq::Component& c) { c.startRoutine(static_cast<Playermuving&>(c).playagain(0)); }},
      vq::operation<&Playermuving::clicontheplayagainseleckey>("clicontheplayagainseleckey"),
      vq::operation<&Playermuving::PauseGame>("PauseGame"),
      vq::operation<&Playermuving::ExitPause>("ExitPause"),
      vq::operation<&Playermuving::gamelost>("gamelost"),
      vq::operation<&Playermuving::fixanimation>("fixanimation"),
      vq::operation<&Playermuving::Chet_Roi>("Chet_Roi"),
  };
  return ops;
}
