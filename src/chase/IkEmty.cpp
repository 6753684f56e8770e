/*
 * Start picks the grab point by the stored character name; each pass then aims both hands at that
 * one point, and the shared weights set how far each reaches.
 */
#include "chase/IkEmty.h"

#include <string>

#include "chase/ChaseState.h"
#include "core/Animator.h"
#include "core/World.h"
#include "progress/progress.h"

void IkEmty::onStart() {
  sEttaget();
}

void IkEmty::onAnimatorIk(vq::Animator& animator) {
  const ChaseState::IkEmty& hands = world().context<ChaseState>().ikEmty;
  const vq::SceneObject* grab = maintaget.get();
  // Read anew in each pass, since the grab point moves with the character's model.
  const vq::Vec3 at = grab ? grab->position() : vq::Vec3(0.0f);
  animator.setHandTarget(vq::Animator::Hand::Left, {hands.iklegth, at});
  animator.setHandTarget(vq::Animator::Hand::Right, {hands.iklegth1, at});
}

void IkEmty::sEttaget() {
  const managerdata* store = world().instance<managerdata>();
  // Without a store the grab point stays as it was.
  if (!store) return;
  const std::string character = store->Getnowcharacter();
  if (character == "nvchinh") maintaget = positionmangnetl;
  if (character == "nvgirl") maintaget = positionmangnetlgirl;
  if (character == "nvgau") maintaget = positionmangnetlgau;
}
