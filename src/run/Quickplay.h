#pragma once
// Play in the window before the main menu is wired in: the camera flies in to the menu
// view and a run starts as soon as the track has laid its start (the menus' loading screen
// covers that time), and a line at the bottom says how to steer. After a death the game
// over's panels lead on: the revive offer, the results, and play again or home. The object
// lives across loads of the scene "mainlv".
#include <string_view>

#include "core/Component.h"
#include "core/SceneObject.h"

namespace vq {
class Label;
}

class Quickplay : public vq::ComponentOf<Quickplay> {
 public:
  static constexpr std::string_view kSteerHint = "swipe or arrow keys";

  vq::Ref<vq::Label> hint;

  void onFrame() override;

 private:
  // While the track is laid the camera flies in from the loading view to the menu view,
  // as behind the menus' loading screen.
  void flyIn();

  bool started_ = false;
  bool flownIn_ = false;
};

// Adds the quick-play object with its hint to a world whose scene is loaded.
void startQuickplay(vq::World& world);
