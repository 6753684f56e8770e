/*
 * Counts a session's runs and deaths by comparing the menus' death count and the play flag with
 * their values after the previous frame, then formats the totals as one line. afterFrame has to
 * see each frame in order, since a change it misses is not counted.
 */
#include "app/SessionSummary.h"

#include <sys/resource.h>

#include <cstdio>

#include "core/World.h"
#include "run/run.h"
#include "ui/ui.h"

namespace velquor {

size_t sceneObjectCount(const vq::World& world) {
  size_t count = 0;
  world.forEachObject([&count](const vq::SceneObject&) { ++count; });
  return count;
}

void SessionSummary::afterFrame(vq::World& world) {
  // Counted here in case no run ever starts; the first run replaces the number.
  if (!firstFrameSeen_) {
    firstFrameSeen_ = true;
    startObjects_ = sceneObjectCount(world);
  }
  const UImanager* menus = world.instance<UImanager>();
  const int runDeaths = menus ? menus->checkthedie : 0;
  if (menus != menus_) {
    // The scene was loaded again (home from the pause): the run under way is over.
    menus_ = menus;
    inRun_ = false;
  } else if (runDeaths > runDeaths_) {
    // Only the rise is added: a count going from 1 to 2 adds one death, and the fall back to 0
    // adds none.
    deaths_ += runDeaths - runDeaths_;
  } else if (runDeaths < runDeaths_) {
    inRun_ = false;  // the revive offer ran out
  }
  runDeaths_ = runDeaths;

  const bool playing = world.context<RunState>().isplay;
  // Play resuming after a revive finds inRun_ still set, so it is not counted as a new run.
  if (playing && !wasPlaying_ && !inRun_) {
    inRun_ = true;
    if (++runs_ == 1) startObjects_ = sceneObjectCount(world);
  }
  wasPlaying_ = playing;
}

std::string SessionSummary::line(const vq::World& world) const {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  char text[256];
  // Linux gives ru_maxrss in kilobytes, hence the division by 1024.
  std::snprintf(text, sizeof text,
                "Session: %.1f s of game time in %lld frames, %d runs, %d deaths, %zu scene objects %s, %zu at "
                "the end, peak RSS %ld MB",
                world.time().gameTime(), static_cast<long long>(world.time().frameCount()), runs_, deaths_,
                startObjects_, runs_ > 0 ? "as the first run set off" : "at the first frame", sceneObjectCount(world),
                usage.ru_maxrss / 1024);
  return text;
}

}  // namespace velquor
