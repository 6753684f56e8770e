#pragma once
// The chaser's state that the character reads, one per world: world().context<ChaseState>().

struct ChaseState {
  // A stumble may be counted: false for 0.1 s after one was, so that one contact counts once.
  bool alowcallhere = true;
  // The camera rig's rate of easing to the character's height (Perencamera), and the
  // camera's rate of turning toward its target (Camerafolow); flights change both.
  float heightDamping = 2;
  float speed = 1.5f;
};
