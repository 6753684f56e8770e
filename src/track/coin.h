#pragma once
// A coin of the scenery, outside the laid rows: it spins after a random wait, and goes
// once the character is past z 10 without a run in progress.
#include "core/Component.h"
#include "core/SceneObject.h"

class coin : public vq::ComponentOf<coin> {
 public:
  vq::ObjectRef rotaychidcoimian;  // the part that spins

  void onStart() override;
  void onFrame() override;

 private:
  vq::Routine startSpin();
  bool rotaychidcoi = false;
};
