// The character between runs: the menu pose, the start line, pause, revive and reset.
#include "run/Playermuving.h"

void Playermuving::playagainanimation() {}

void Playermuving::OpenMenu3D() {}

void Playermuving::loadinganimation() {}

void Playermuving::muvingtomodelonthestart() {}

void Playermuving::intheplaysceenmain() {}

void Playermuving::playnowthehere() {}

vq::Routine Playermuving::playagain(int) {
  co_return;
}

void Playermuving::clicontheplayagainseleckey() {}

void Playermuving::PauseGame() {}

void Playermuving::ExitPause() {}
