#pragma once
// The chaser's state that the character reads, one per world: world().context<ChaseState>().

struct ChaseState {
  // A stumble may be counted: false for 0.1 s after one was, so that one contact counts once.
  bool alowcallhere = true;
};
