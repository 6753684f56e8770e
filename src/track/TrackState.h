#pragma once
// The track builder's state that outlasts a scene, one per world:
// world().context<TrackState>().

struct TrackState {
  // The next threshold on the character's z; +80 each time the character passes it.
  float checkshowx = 100.0f;
  // Multiplier of the translation of a pattern being laid (the revive sequence sets -1
  // for a moment).
  float backtobehigh = 1.0f;
  // The first run on this device: the store has no "hd" yet.
  bool isnewgame = false;
};
