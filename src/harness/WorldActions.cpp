/*
 * Carries out actions on the world and, when a recorder listens, tells it of each one before the
 * world acts. A button, component or advertisement that is not there is reported through the
 * return value and leaves no record.
 */
#include "harness/WorldActions.h"

#include "core/AdMediation.h"
#include "core/Button.h"
#include "core/Component.h"
#include "core/LiveOperation.h"
#include "core/Log.h"
#include "core/World.h"
#include "harness/Press.h"

namespace velquor {

namespace {
// Null when nobody listens, so each caller tests it.
ActionRecorder* recorder(vq::World& world) {
  return world.context<ActionListener>().recorder;
}
}  // namespace

bool pressButton(vq::World& world, std::string_view name) {
  vq::Button* button = shownButton(world, name);
  if (button) pressButton(world, *button, name);
  return button;
}

// The recorder receives the name alone, so it has to be the one this button was found by.
void pressButton(vq::World& world, vq::Button& button, std::string_view name) {
  if (ActionRecorder* r = recorder(world)) r->pressed(name);
  button.click();
}

CallOutcome callOperation(vq::World& world, std::string_view component, std::string_view operation) {
  vq::Component* target = vq::findLive(world, component);
  if (!target) return CallOutcome::NoComponent;
  // Told first: the operation may itself press or call, which come after it.
  ActionRecorder* r = recorder(world);
  if (r) r->called(component, operation);
  // An unknown operation has already been recorded by now, so NoOperation still leaves its call in
  // the recording.
  return target->invoke(operation) ? CallOutcome::Called : CallOutcome::NoOperation;
}

void notifyAppPause(vq::World& world, bool paused) {
  if (ActionRecorder* r = recorder(world)) r->appPaused(paused);
  world.notifyAppPause(paused);
}

// The check comes before the recorder, so a finish with nothing showing is not recorded.
bool finishAd(vq::World& world, bool complete) {
  vq::AdMediation* ads = world.services().ads;
  if (!ads || !ads->fullScreenShowing()) return false;
  if (ActionRecorder* r = recorder(world)) r->adFinished(complete);
  return ads->finish(complete);
}

void noteAction(vq::World& world, const std::string& line) {
  if (ActionRecorder* r = recorder(world)) r->noted(line);
  vq::logsink::write(line);
}

}  // namespace velquor
