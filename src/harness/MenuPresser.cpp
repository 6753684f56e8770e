#include "harness/MenuPresser.h"

#include <algorithm>

#include "core/AdMediation.h"
#include "core/Button.h"
#include "core/World.h"
#include "harness/Press.h"
#include "harness/WorldActions.h"
#include "run/run.h"

namespace velquor {

namespace {
constexpr std::string_view kPlay = "btnplay", kPlayAgain = "btnplayagain";
constexpr std::string_view kResults = "panellost";
// The close button of the full-screen advertisement on screen.
constexpr std::string_view kAdClose = "adclose";
// A look at a screen before tapping on.
constexpr double kGlance = 1.0;
// The results count up 1 s after they show, for 1.2 s; play again while they do would
// start the next run under a count that is still to clear the run's counters.
constexpr double kResultsCounted = 2.5;
}  // namespace

// Play on the main menu, then what a death leads to, in the order it comes. A tap on the
// box holds its close back for a while: the close is tapped until the box goes.
MenuPresser::MenuPresser(bool throughGameOver)
    : throughGameOver_(throughGameOver),
      presses_{{{kPlay, 0, false},
                {"opennewHideSocore", kGlance, false},
                {"btnopenbox", kGlance, false},
                {"btnclosebox", kGlance, true},
                {"btncloseprateus", kGlance, false},
                {"btncloseupdate", kGlance, false},
                {"btncloseappads", kGlance, false},
                {kPlayAgain, kResultsCounted, false},
                {kAdClose, kGlance, true}}} {}

void MenuPresser::beforeFrame(vq::World& world) {
  // Whatever shows once a run is on is new again.
  if (world.context<RunState>().isplay) {
    for (Press& p : presses_) {
      p.shownAt = -1;
      p.pressed = false;
    }
    return;
  }
  const double now = world.time().unscaledTime();
  // Under a full-screen advertisement nothing else can be pressed; its close button
  // comes after a while, and is pressed after a look.
  const vq::AdMediation* ads = world.services().ads;
  const bool underAd = ads && ads->fullScreenShowing();
  // Play waits for whatever shows over the main menu (a box still owed, the update
  // notice) to be dealt with first, as a finger could not reach it before.
  const bool popupShows = std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) {
    return p.button != kPlay && shownButton(world, p.button);
  });
  for (Press& p : presses_) {
    const bool isPlay = p.button == kPlay;
    if ((p.button == kAdClose) != underAd) continue;
    if (isPlay && popupShows) continue;
    // --skip-menu alone deals with the main menu's popups on the way to its one play.
    if (!isPlay && !throughGameOver_ && played_) continue;
    // --skip-menu alone presses play once: a script that goes home finds the main menu.
    if (isPlay && played_ && !throughGameOver_) continue;
    vq::Button* button = shownButton(world, p.button);
    if (!button) {
      p.shownAt = -1;
      p.pressed = false;
      continue;
    }
    if (p.shownAt < 0) p.shownAt = now;
    const double lookedFor = now - std::max(p.shownAt, lastPressAt_);
    if ((!p.pressed || p.untilGone) && lookedFor >= p.lookFor - 1e-9 && button->interactable) {
      pressButton(world, *button, p.button);
      p.pressed = true;
      lastPressAt_ = now;
      if (isPlay || p.button == kPlayAgain) setOffAt_ = now;
      played_ |= isPlay;
    }
  }
}

void MenuPresser::afterFrame(vq::World& world) {
  const bool results = !world.context<RunState>().isplay && world.find(kResults);
  if (results && !onResults_) ++runsEnded_;
  onResults_ = results;
}

}  // namespace velquor
