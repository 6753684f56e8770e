#pragma once
// The character's part of the scene "mainlv": the player object with its body, colliders,
// models and companions; the ground under the lanes and the side walls; the swipe reader;
// the power flags; the sound manager.
namespace vq {
class Animator;
class World;
}  // namespace vq

// The ground's top is at y 0; the character stands on it at this height.
inline constexpr float kCharacterStandingY = 0.965f;

void buildCharacter(vq::World& world);

// The parts of buildCharacter.
void buildSoundmanager(vq::World& world);
void buildPlayer(vq::World& world);
void buildPlayfield(vq::World& world);
// The character's state machine: every boolean parameter the game sets, and the states a
// look can follow.
void addCharacterStates(vq::Animator& animator);
