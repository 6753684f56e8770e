#pragma once
// The trace: JSON Lines, one object per traced frame, for tests, replays and bug reports.
// Components add events with event(); the game adds its state to every frame line
// through the frame writer the application installs.
#include <cstdint>
#include <functional>
#include <ostream>

#include <nlohmann/json.hpp>

namespace vq {

class World;

class Trace {
 public:
  // Members keep the order they were written in, so lines read frame first.
  using Json = nlohmann::ordered_json;
  using FrameWriter = std::function<void(Json& line)>;

  // Writes every `every`-th frame; events and log lines of skipped frames go into the
  // next line written, or into the last frame's line, which finish() writes.
  Trace(std::ostream& out, int every = 1);

  void setFrameWriter(FrameWriter writer) { frameWriter_ = std::move(writer); }
  void event(Json e) { events_.push_back(std::move(e)); }
  // A line of its own, outside the frame lines (the scene dump).
  void writeLine(const Json& line);
  // Called once per frame, after it ran.
  void endFrame(const World& world);
  // Called once the game stops: writes the last frame if it was skipped, so that no event
  // or log line of the frames since the last traced one is lost.
  void finish(const World& world);

 private:
  std::ostream& out_;
  void writeFrame(const World& world);

  int every_;
  int64_t lastWritten_ = 0;
  FrameWriter frameWriter_;
  Json events_ = Json::array();
  Json logLines_ = Json::array();
};

}  // namespace vq
