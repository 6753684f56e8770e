/*
 * Answers a trigger entry by replacing the character's velocity and the world's gravity.
 */
#include "run/Onhaveitemgiay.h"

#include "core/Physics.h"
#include "core/World.h"
#include "run/Playermuving.h"
#include "run/RunState.h"
#include "run/Tags.h"

void Onhaveitemgiay::onTriggerEnter(vq::Collider& other) {
  const vq::SceneObject& entered = other.object();
  if (entered.hasTag(tags::kCoin) || entered.hasTag(object().tag())) return;
  const Playermuving* player = world().instance<Playermuving>();
  if (!world().context<RunState>().isplay || !player || !player->rb) return;
  // Sideways speed is replaced too, so a lane change in progress stops. At 5 up under 15, the rise
  // is 25 / 30, about 0.83 units.
  player->rb->setVelocity({0, 5, 0});
  if (vq::PhysicsSettings* physics = world().services().physics) physics->setGravity({0, -15, 0});
}
