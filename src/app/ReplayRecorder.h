#pragma once
// Writes a replay as the run goes (docs/harness.md, "Replays"): the start's line, then
// each frame's time step, folded into runs of equal steps, and a line for each frame that
// received anything: the pointer as the frame found it, the keys, a new screen, the
// actions of the harness and the window, a new reading of the calendar's clock. HTTP
// replies come as they are handed over. Lines go to a file as they are made, or are kept
// in memory (from the start of the session, in large blocks) so that the whole session
// can be saved at any frame. Frames allocate nothing while the blocks have room.
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "core/Clock.h"
#include "core/Http.h"
#include "core/Input.h"
#include "harness/WorldActions.h"

namespace vq {
class World;
}

namespace velquor {

class ReplayRecorder : public ActionRecorder {
 public:
  // `start` is the first line, whole; `file` (not owned) takes the lines as they come;
  // `keepSession` keeps them all for saveSession. `world` is the recorded world as its
  // start left it.
  ReplayRecorder(std::string start, vq::World& world, vq::UtcSeconds clock, std::FILE* file, bool keepSession);

  // Before the frame runs, after everything has given it its input.
  void beforeFrame(vq::World& world, float dt);
  // After it ran; `clock` is the calendar's reading the frame saw, if it looked.
  void afterFrame(vq::World& world, std::optional<vq::UtcSeconds> clock);
  // The request-th request of the run (from 0) answered in this frame's pump.
  void replied(int64_t frame, size_t request, const std::string& url, const vq::HttpText& reply);
  void replied(int64_t frame, size_t request, const std::string& url, const vq::HttpPicture& reply);
  // Writes the session so far as a replay that ends at the frame that has just run.
  bool saveSession(const std::filesystem::path& path, int64_t lastFrame);
  // The end's line, after the last frame.
  void finish(int64_t lastFrame);

  void pressed(std::string_view button) override;
  void called(std::string_view component, std::string_view operation) override;
  void appPaused(bool paused) override;
  void adFinished(bool complete) override;
  void noted(std::string_view line) override;

 private:
  void action(std::string_view kind, std::string_view word, std::string_view more = {});
  // Writes the time steps not written yet.
  void flushSteps();
  void closeRun();
  void flushSingles();
  void append(std::string_view text);
  // Hands the lines made since the last call to the file, and forgets them unless the
  // session is kept.
  void handOver();

  std::string start_;
  std::FILE* file_;
  bool keepSession_;
  std::string lines_;      // the lines after the start's
  size_t handedOver_ = 0;  // bytes of lines_ already in the file
  std::string frameLine_;  // the members of the coming frame's line
  std::string actions_;    // its actions, as they come
  // The time steps not yet written: a run of equal ones, and single ones before it.
  float runStep_ = 0;
  int64_t runLength_ = 0;
  std::array<float, 60> singles_{};
  size_t singleCount_ = 0;
  // The world's input as the last frame left it, and the clock's last reading written.
  vq::Pointer pointer_;
  vq::Screen screen_;
  vq::UtcSeconds clock_;
};

}  // namespace velquor
