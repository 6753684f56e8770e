/*
 * Polls the state machine each frame and eases the card towards the matching size; without a
 * machine it counts as closed.
 */
#include "ui/ShopCard.h"

#include <algorithm>
#include <cmath>

#include "core/Animator.h"
#include "core/World.h"

bool ShopCard::isOpen() const {
  const vq::Animator* m = machine.get();
  return m && m->state() == "open";
}

void ShopCard::onFrame() {
  const bool open = isOpen();
  if (vq::SceneObject* button = buy.get(); button && button->activeSelf() != open) button->setActive(open);
  vq::SceneObject& card = object();
  const float target = open ? kOpenScale : 1.0f;
  const float now = card.localScale().x;
  if (now == target) return;
  // The cap stops a long frame overshooting: 0.1 s would give 1.2.
  const float step = std::min(1.0f, kGrowRate * world().time().unscaledDt());
  // Snapping within 0.002 lets the equality test above end the easing.
  const float next = std::abs(target - now) < 0.002f ? target : now + (target - now) * step;
  card.setLocalScale(vq::Vec3(next, next, 1.0f));
}
