#pragma once
// Keeps its object across loads of the scene. Each load builds the object again while the
// earlier copy survives: the new copy stays and the earlier one goes, so that the game
// finds the copy the scene was built with (the sounds: the music starts again with the
// end of the loading screen, as on the first start).
#include "core/Component.h"

class DonDestroi : public vq::ComponentOf<DonDestroi> {
 public:
  void onCreate() override;
};
