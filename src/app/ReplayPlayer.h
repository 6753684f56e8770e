#pragma once
// Plays a replay's frames into a world: before each frame, the input state the recorded
// frame found, then the actions it received, in their order, and the calendar clock's
// reading; the frame's time step is the recorded one.
#include <cstddef>
#include <cstdint>

#include "app/Replay.h"

namespace vq {
class SettableClock;
class World;
}  // namespace vq

namespace velquor {

class ReplayPlayer {
 public:
  // The replay must outlive the player.
  ReplayPlayer(const Replay& replay, vq::SettableClock& clock);

  // Whether the recorded run went on after the frames played so far.
  bool more(const vq::World& world) const;
  // The recorded time step of the coming frame.
  float nextStep(const vq::World& world) const;
  void beforeFrame(vq::World& world);

 private:
  const Replay& replay_;
  vq::SettableClock& clock_;
  size_t next_ = 0;
};

}  // namespace velquor
