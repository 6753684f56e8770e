/*
 * Stops a run by setting the time scale to zero and shows the pause panel in place of the in-run
 * buttons. pause saves the old scale in PauseState; Resume brings up the countdown but does not
 * touch the scale itself. ispause ties in the settings: OnenMenuSetting sets it, and UImanager
 * reads it when the settings close and calls closemenuseting, which clears it.
 */
#include "ui/inthepanelpause.h"

#include <string_view>

#include "core/World.h"
#include "run/run.h"
#include "ui/PauseState.h"
#include "ui/Soundmanager.h"
#include "ui/UImanager.h"

namespace {
void setActive(const vq::ObjectRef& ref, bool on) {
  if (vq::SceneObject* o = ref.get()) o->setActive(on);
}

// Hidden objects too: the main menu is not shown while a run plays.
void bindByName(const vq::World& world, vq::ObjectRef& ref, std::string_view name) {
  // A reference that is already bound is kept. Otherwise the first object of that name wins, and
  // with no match the reference stays empty.
  if (ref) return;
  world.forEachObject([&](vq::SceneObject& o) {
    if (!ref && o.name() == name) ref = &o;
  });
}
}  // namespace

void inthepanelpause::onStart() {
  vq::World& w = world();
  // A scene loaded in the middle of a countdown starts without one.
  w.context<PauseState>().delaysecons = 3;
  bindByName(w, panelmain, "panelmain");
  bindByName(w, btnMe, "btnMe");
  bindByName(w, btnbuyvan, "btnbuyvan");
  bindByName(w, btnpolicy, "btnpolicy");
  bindByName(w, btnsetinginthemain, "btnsetinginthemain");
  bindByName(w, btnopenshopinthemain, "btnopenshopinthemain");
  bindByName(w, tabplaymain, "tabplaymain");
  if (UImanager* menus = w.instance<UImanager>()) menus->LoadDataSound();
}

void inthepanelpause::pause() {
  vq::World& w = world();
  PauseState& state = w.context<PauseState>();
  // Only in a run: the in-run display stays up over the game over, where a pause would stop
  // the revive offer.
  const RunState& run = w.context<RunState>();
  // delaysecons rests at 3, so any other value means a countdown is under way. A speed of exactly
  // 10 is still refused.
  if (!run.isplay || run.speedmuving <= kMinSpeed || state.delaysecons != 3) return;
  // The counters show their zeros, as they do in a run.
  if (UImanager* menus = w.instance<UImanager>()) menus->Geetcoin();
  if (Soundmanager* sounds = w.instance<Soundmanager>()) sounds->Pause();
  setActive(panelpause, true);
  setActive(panelshowitem, false);
  vq::Time& time = w.time();
  // A second pause must not save the zero: a run at 0.8 saves 0.8, and a repeated call leaves that
  // value to be given back.
  if (time.timeScale() != 0) state.datatime = time.timeScale();
  time.setTimeScale(0);
}

void inthepanelpause::Resume() {
  setActive(showtextwhait, true);
  if (Soundmanager* sounds = world().instance<Soundmanager>()) sounds->Continued();
  setActive(panelpause, false);
  setActive(panelshowitem, true);
}

void inthepanelpause::OnenMenuSetting() {
  setActive(panelmain, true);
  setActive(panelseting, true);
  for (const vq::ObjectRef* hidden :
       {&btnMe, &btnbuyvan, &btnpolicy, &btnsetinginthemain, &btnopenshopinthemain, &tabplaymain})
    setActive(*hidden, false);
  world().context<PauseState>().ispause = true;
}

void inthepanelpause::closemenuseting() {
  // When closeonthesetting calls this, the settings panel is already hidden and the backdrop is
  // what remains.
  setActive(panelmain, false);
  world().context<PauseState>().ispause = false;
}

void inthepanelpause::Home() {
  UImanager* menus = world().instance<UImanager>();
  if (!menus) return;
  // The run is committed before the menu takes over, while its results still stand.
  menus->commitRun();
  menus->gotohome();
}

bool inthepanelpause::paused() const {
  const vq::SceneObject* panel = panelpause.get();
  // Looks at the panel's own switch, not its parents'. Resume hides the panel, so this is already
  // false during the countdown.
  return panel && panel->activeSelf();
}

std::span<const vq::Operation> inthepanelpause::operations() const {
  // Static, so the returned span stays valid after the call.
  static constexpr vq::Operation ops[] = {
      vq::operation<&inthepanelpause::pause>("pause"),
      vq::operation<&inthepanelpause::Resume>("Resume"),
      vq::operation<&inthepanelpause::OnenMenuSetting>("OnenMenuSetting"),
      vq::operation<&inthepanelpause::closemenuseting>("closemenuseting"),
      vq::operation<&inthepanelpause::Home>("Home"),
  };
  return ops;
}
