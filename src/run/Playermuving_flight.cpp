// The jetpack and the long flight: the rise to flight height, the level flight along the
// coin trail, and the end that lets the character fall back to the track.
#include "run/Playermuving.h"

vq::Routine Playermuving::delaydestroiitem() {
  co_return;
}

vq::Routine Playermuving::exitdelaydestroiitem() {
  co_return;
}

vq::Routine Playermuving::delaydestroiitemlong() {
  co_return;
}

vq::Routine Playermuving::exitdelaydestroiitemlong() {
  co_return;
}

void Playermuving::SetFLyLong(bool) {}
