/*
 * Turns the window's key requests into script lines and performs them through the script player,
 * then passes on the pause notices.
 */
#include "app/WindowGestures.h"

#include "harness/WorldActions.h"

namespace velquor {

void playKeyGestures(const vq::sdl::WindowRequests& asked, ScriptPlayer& gestures, vq::World& world) {
  for (int i = 0; i < asked.gestureCount; ++i) {
    ScriptLine line;
    // A gesture without a swipe direction is a double tap.
    if (const char* way = asked.gestures[i].swipe) {
      line.action = ScriptLine::Action::Swipe;
      line.word = way;
    } else {
      line.action = ScriptLine::Action::DoubleTap;
    }
    gestures.perform(world, line);
  }
  for (int i = 0; i < asked.appNoticeCount; ++i) notifyAppPause(world, asked.appNotices[i]);
}

}  // namespace velquor
