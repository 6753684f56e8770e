/*
 * Keeps a row of cards moving toward one target, `scroll_pos`. A drag, the automatic steps, the
 * timed walk and the buttons set that target, and onFrame() does the moving: it glides the
 * scrollbar to the card nearest the target and scales the cards to match. `pos` is sized in
 * layOut(), which therefore has to run before anything reads a card's place.
 */
#include "ui/swipe_menu.h"

#include <glm/common.hpp>

#include "core/Widgets.h"
#include "core/World.h"

void swipe_menu::onStart() {
  // The timed walk needs the cards' places before the first frame has built them.
  layOut();
  startRoutine(nexta());
}

int swipe_menu::layOut() {
  const int n = static_cast<int>(object().children().size());
  pos.resize(n);
  // Five cards stand at 0, 0.25, 0.5, 0.75 and 1; a single card takes 0, which avoids a division
  // by zero.
  for (int i = 0; i < n; ++i) pos[i] = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
  return n;
}

vq::Scrollbar* swipe_menu::bar() const {
  vq::SceneObject* o = scrollbar.get();
  return o ? o->get<vq::Scrollbar>() : nullptr;
}

void swipe_menu::onFrame() {
  const int n = layOut();
  vq::Scrollbar* track = bar();
  // near() divides by the number of cards less one, so a row of fewer than two has to stop here.
  if (n < 2 || !track) return;

  if (world().input().pointer.held) {
    scroll_pos = track->value;
    islastitem = false;
    timeSinceLast = 0;
  } else {
    if (timeSinceLast > changeTime) autoStep();
    timeSinceLast += world().time().dt();
    for (int i = 0; i < n; ++i) {
      if (!near(i)) continue;
      track->value = glm::mix(track->value, pos[i], kGlide);
      posisi = i;
    }
  }

  const auto cards = object().children();
  for (int i = 0; i < n; ++i) {
    vq::SceneObject& card = *cards[i];
    const float target = near(i) ? 1.0f : kSideScale;
    const vq::Vec3 s = card.localScale();
    card.setLocalScale({glm::mix(s.x, target, kGlide), glm::mix(s.y, target, kGlide), s.z});
  }
}

void swipe_menu::autoStep() {
  const int last = static_cast<int>(pos.size()) - 1;
  // With three cards the steps go 0, 1, 2, 1, 0: `islastitem`, set on reaching 2, sends card 1
  // down instead of up and is cleared on that step.
  if (posisi >= last || islastitem) {
    if (posisi == 1) islastitem = false;
    --posisi;
  } else {
    ++posisi;
    if (posisi == last) islastitem = true;
  }
  posisi = glm::clamp(posisi, 0, last);
  scroll_pos = pos[posisi];
  timeSinceLast = 0;
}

void swipe_menu::headFor(int card) {
  // Cards may have gone since the last frame.
  if (card < 0 || card >= static_cast<int>(pos.size())) return;
  posisi = card;
  scroll_pos = pos[posisi];
}

void swipe_menu::next() {
  if (posisi < static_cast<int>(pos.size()) - 1) headFor(posisi + 1);
}

void swipe_menu::prev() {
  if (posisi >= 1) headFor(posisi - 1);
}

vq::Routine swipe_menu::nexta() {
  return walk(true);
}

vq::Routine swipe_menu::preva() {
  return walk(false);
}

vq::Routine swipe_menu::walk(bool forward) {
  // One routine turning at each end of its step, so that the walk allocates nothing after
  // its start.
  while (forward ? posisi < static_cast<int>(pos.size()) - 1 : posisi > 0) {
    // The current card can change during the waits, so the condition is read again at each turn,
    // and next() and prev() check the ends themselves.
    co_await vq::wait(3);
    if (forward) {
      next();
    } else {
      prev();
    }
    co_await vq::wait(10);
    forward = !forward;
  }
}

std::span<const vq::Operation> swipe_menu::operations() const {
  static constexpr vq::Operation ops[] = {vq::operation<&swipe_menu::next>("next"),
                                          vq::operation<&swipe_menu::prev>("prev")};
  return ops;
}

// Does nothing when the canvas or the panel is not found.
void showCharacterCarousel(vq::World& world, bool on) {
  vq::SceneObject* canvas = world.find(swipe_menu::kCanvas);
  if (vq::SceneObject* panel = canvas ? canvas->findChild(swipe_menu::kPanel) : nullptr) panel->setActive(on);
}
