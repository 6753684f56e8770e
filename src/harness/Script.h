#pragma once
// The input script of the headless harness: JSON Lines, each with `t` (seconds of real
// time since start) and one action. docs/harness.md describes the format.
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Math.h"
#include "harness/Gestures.h"

namespace vq {
class World;
class Trace;
}  // namespace vq

namespace velquor {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Bounds of a script: a file that does not end (a device, a runaway generator) or a
// screen no device has is an error, not a run.
inline constexpr size_t kMaxScriptLineBytes = 64 * 1024;
inline constexpr size_t kMaxScriptBytes = 16 * 1024 * 1024;
inline constexpr int kMaxScreenPixels = 16384;

struct ScriptLine {
  enum class Action { Pointer, Swipe, DoubleTap, Press, Call, App, Screen, Dump, Quit, Clock, Ad };
  int lineNumber = 0;
  double t = 0;
  Action action = Action::Quit;
  std::string word;       // pointer down/move/up, swipe direction, button name, app pause/resume,
                          // the component type of a call, ad complete/close
  std::string operation;  // the operation of a call
  vq::Vec2 at{0.0f};
  int width = 0, height = 0;
  int64_t clockStep = 0;  // seconds the calendar's clock moves, backwards when negative
};

// Reads and checks a whole script; throws ScriptError naming the first bad line, or the
// script when it is too long.
std::vector<ScriptLine> parseScript(std::istream& in);

// Plays a script into a world, frame by frame.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptLine> lines) : lines_(std::move(lines)) {}

  // Feeds the input due in the coming frame, which ends at real time frameEnd.
  void beforeFrame(vq::World& world, double frameEnd);
  // Scene dumps and quits due in the frame that has just run.
  void afterFrame(vq::World& world, vq::Trace* trace);
  bool quitRequested() const { return quit_; }
  // Plays one action as a script line would, its gestures after those already queued (the
  // window's keys make their swipes and taps through it).
  void perform(vq::World& world, const ScriptLine& line) { start(world, line); }

 private:
  void start(vq::World& world, const ScriptLine& line);
  // Invokes the operation bound by name on the live component of the line's type.
  static void call(vq::World& world, const ScriptLine& line);

  std::vector<ScriptLine> lines_;
  size_t next_ = 0;
  size_t afterNext_ = 0;
  GestureQueue gestures_;
  bool quit_ = false;
};

}  // namespace velquor
