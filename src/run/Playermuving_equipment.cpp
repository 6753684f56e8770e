// The character's equipment for the selected character and board.
#include "core/Animator.h"
#include "core/World.h"
#include "progress/progress.h"
#include "run/Playermuving.h"

void Playermuving::setTranformitem() {
  const managerdata* store = world().instance<managerdata>();
  const std::string selected = store ? store->Getnowcharacter() : std::string();
  for (vq::SceneObject* child : object().children()) {
    vq::Animator* animator = child->get<vq::Animator>();
    if (!animator) continue;
    const bool chosen = child->name() == selected;
    child->setActive(chosen);
    if (chosen) {
      playermodol = child;
      animationPlayer = animator;
    }
  }
}

void Playermuving::loaddatavan() {}
