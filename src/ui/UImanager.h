#pragma once
// The menu and in-run display controller. So far: the commit of a lost run to the saved
// progress. The run counters it shows are the world's RunState.
#include "core/Component.h"
#include "core/SceneObject.h"

namespace vq {
class Label;
}

class UImanager : public vq::ComponentOf<UImanager>, public vq::LiveInstance<UImanager> {
 public:
  // The run beat the best score, and the new-best screen is still to be shown.
  bool showthenewsocore = false;
  vq::Ref<vq::Label> newsoccoretxt;  // the new-best banner's score

  // The character's death: commits the run to the store (the best score, "hd" after the
  // first run, the run's coins).
  void Lost();
};
