#pragma once
// The chaser's part of the scene "mainlv": the object "emty" that follows the character
// (emty, folow), its model "police" (hidden until a run calls the chaser) with its state
// machine and hands (IkEmty), and the grab point on each character's model.
namespace vq {
class Animator;
class World;
}  // namespace vq

// After buildCharacter: the chaser follows the object "player".
void buildChaser(vq::World& world);
// The chaser's state machine: "play" (running), "cut" (the catch), "jump".
void addChaserStates(vq::Animator& animator);
