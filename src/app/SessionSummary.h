#pragma once
// What a session came to, written to the log as one line when the game stops: the game
// time and frames it ran, the runs started and the deaths in them, the scene's objects as
// the first run set off (the track laid; at the first frame when no run started) and at the
// end, and the peak resident memory. A look at two fields after each frame: cheap enough
// for every session.
#include <cstddef>
#include <cstdint>
#include <string>

namespace vq {
class World;
}
class UImanager;

namespace velquor {

class SessionSummary {
 public:
  // Called after each frame.
  void afterFrame(vq::World& world);
  // "Session: 600.0 s of game time in 36000 frames, 12 runs, 11 deaths, 2150 scene
  // objects as the first run set off, 2138 at the end, peak RSS 27 MB".
  std::string line(const vq::World& world) const;

  int runs() const { return runs_; }
  int deaths() const { return deaths_; }

 private:
  int runs_ = 0;
  int deaths_ = 0;
  bool firstFrameSeen_ = false;
  size_t startObjects_ = 0;
  // A run is under way from the press that sets it going to the end of its revive offer:
  // the revives and board crashes in between start no run.
  bool inRun_ = false;
  bool wasPlaying_ = false;
  // The menus' count of deaths in the current run, and whose count it is (a scene loaded
  // again has menus of its own).
  const UImanager* menus_ = nullptr;
  int runDeaths_ = 0;
};

// Scene objects, inactive ones included, templates not.
size_t sceneObjectCount(const vq::World& world);

}  // namespace velquor
