#pragma once
// Play in the window before the menus exist: the camera flies in to the menu view and a
// run starts as soon as the track has laid its start (the menus' loading screen covers
// that time), a line at the bottom says how
// to steer, and after a death a tap, a click or Enter
// loads the scene "mainlv" again and starts a fresh run, as going home and pressing play
// will. The object lives across those loads.
#include <string_view>

#include "core/Component.h"
#include "core/SceneObject.h"

namespace vq {
class Label;
}

class Quickplay : public vq::ComponentOf<Quickplay> {
 public:
  static constexpr std::string_view kSteerHint = "swipe or arrow keys";
  static constexpr std::string_view kAgainHint = "tap or Enter to run again";
  // Real seconds after a death before a tap starts again: the finger that was steering
  // must not skip the fall.
  static constexpr double kDeathPause = 1.0;

  vq::Ref<vq::Label> hint;

  void onFrame() override;

 private:
  void show(std::string_view text);
  // While the track is laid the camera flies in from the loading view to the menu view,
  // as behind the menus' loading screen.
  void flyIn();

  bool started_ = false;  // since the scene was last loaded
  bool flownIn_ = false;
  bool running_ = false;
  double diedAt_ = -1.0;
};

// Adds the quick-play object with its hint to a world whose scene is loaded.
void startQuickplay(vq::World& world);
