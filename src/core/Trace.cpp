/*
 * Gathers events and log lines until a frame is written, then puts them on that frame's JSON line.
 * Logs are drained every frame, even when the frame itself is skipped.
 */
#include "core/Trace.h"

#include "core/Log.h"
#include "core/World.h"

namespace vq {

// An interval below 1 becomes 1, which keeps the modulo in endFrame from dividing by zero.
Trace::Trace(std::ostream& out, int every) : out_(out), every_(every < 1 ? 1 : every) {}

void Trace::writeLine(const Json& line) {
  out_ << line.dump() << '\n';
}

void Trace::endFrame(const World& world) {
  for (std::string& line : logsink::takeCollected()) logLines_.push_back(std::move(line));
  if (world.time().frameCount() % every_ == 0) writeFrame(world);
}

void Trace::finish(const World& world) {
  for (std::string& line : logsink::takeCollected()) logLines_.push_back(std::move(line));
  if (world.time().frameCount() != lastWritten_) writeFrame(world);
}

void Trace::writeFrame(const World& world) {
  const Time& t = world.time();
  lastWritten_ = t.frameCount();
  Json line = {
      {"frame", t.frameCount()},    {"t", t.unscaledTime()},       {"gt", t.gameTime()}, {"dt", t.dt()},
      {"timescale", t.timeScale()}, {"log", std::move(logLines_)},
  };
  if (frameWriter_) frameWriter_(line);
  // Added after the frame writer ran, so events it raises still join this line.
  line["ev"] = std::move(events_);
  writeLine(line);
  events_ = Json::array();
  logLines_ = Json::array();
}

}  // namespace vq
