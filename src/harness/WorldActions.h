#pragma once
// What the harness and the window do to the world besides setting its input: a button
// pressed by name, a component's operation called by name, the application's background
// and foreground notice, a full-screen advertisement finished. Each goes through here, so
// that a recording sees everything the world received and a replay does it again alike.
#include <string>
#include <string_view>

namespace vq {
class Button;
class World;
}  // namespace vq

namespace velquor {

// Told of each action that reached the world, in the order they came.
class ActionRecorder {
 public:
  virtual ~ActionRecorder() = default;
  virtual void pressed(std::string_view button) = 0;
  virtual void called(std::string_view component, std::string_view operation) = 0;
  virtual void appPaused(bool paused) = 0;
  virtual void adFinished(bool complete) = 0;
  // A line the harness logged about what it was asked and could not do (a press with no
  // button to take it): not the world's doing, so a replay, without the harness, logs it again.
  virtual void noted(std::string_view line) = 0;
};

// The world's context that names its recorder, if one listens.
struct ActionListener {
  ActionRecorder* recorder = nullptr;
};

// Clicks the shown button of that name; false when none shows.
bool pressButton(vq::World& world, std::string_view name);
// Clicks a button already found by that name.
void pressButton(vq::World& world, vq::Button& button, std::string_view name);

enum class CallOutcome { Called, NoComponent, NoOperation };
CallOutcome callOperation(vq::World& world, std::string_view component, std::string_view operation);

void notifyAppPause(vq::World& world, bool paused);

// Ends the full-screen advertisement on screen, watched to the end or closed; false when
// none shows.
bool finishAd(vq::World& world, bool complete);

// Logs a line of the harness's about an action it could not do.
void noteAction(vq::World& world, const std::string& line);

}  // namespace velquor
