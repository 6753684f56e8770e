#pragma once
// The trace: JSON Lines, one object per traced frame, for tests, replays and bug reports.
// Components add events with event(); the game adds its state to every frame line
// through the frame writer the application installs.
#include <functional>
#include <ostream>

#include <nlohmann/json.hpp>

namespace vq {

class World;

class Trace {
 public:
  using FrameWriter = std::function<void(nlohmann::json& line)>;

  // Writes every `every`-th frame; events and log lines of skipped frames go into the
  // next line written.
  Trace(std::ostream& out, int every = 1);

  void setFrameWriter(FrameWriter writer) { frameWriter_ = std::move(writer); }
  void event(nlohmann::json e) { events_.push_back(std::move(e)); }
  // A line of its own, outside the frame lines (the scene dump).
  void writeLine(const nlohmann::json& line);
  // Called once per frame, after it ran.
  void endFrame(const World& world);

 private:
  std::ostream& out_;
  int every_;
  FrameWriter frameWriter_;
  nlohmann::json events_ = nlohmann::json::array();
  nlohmann::json logLines_ = nlohmann::json::array();
};

}  // namespace vq
