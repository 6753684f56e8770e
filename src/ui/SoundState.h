#pragma once
// The sound state that outlasts a scene, one per world: world().context<SoundState>().

struct SoundState {
  // The pitch of the next coin's sound: rises by 0.01 a coin and wraps from 1.3 to 0.75.
  float pitchsound = 0.75f;
};
