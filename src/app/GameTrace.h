#pragma once
// The game's state in every traced frame: the run, the character's motion, the score and
// coins, the power flags and the character's true animation parameters
// (docs/harness.md, "Game state in the trace").
namespace vq {
class Trace;
class World;
}  // namespace vq

// The trace reads the state of this world, which must outlive the trace's use.
void installGameTrace(vq::Trace& trace, vq::World& world);
