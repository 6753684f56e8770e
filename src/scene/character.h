#pragma once
// The character's part of the scene "mainlv": the player object with its body, colliders,
// models and companions; the ground under the lanes and the side walls; the swipe reader;
// the power flags; the sound manager.
class Playermuving;

namespace vq {
class Animator;
class SceneObject;
class World;
}  // namespace vq

// The ground's top is at y 0; the character stands on it at this height.
inline constexpr float kCharacterStandingY = 0.965f;

void buildCharacter(vq::World& world);

// The parts of buildCharacter.
void buildSoundmanager(vq::World& world);
void buildPlayer(vq::World& world);
void buildPlayfield(vq::World& world);
// The hands' targets of a model, for the magnet and the jetpack.
void addHands(vq::SceneObject& model);
// The powers' equipment on the player and its models, hidden until a power shows it, and
// the template of a taken coin's sparkle.
void addEquipment(vq::World& world, Playermuving& muving);
// The character's state machine: every boolean parameter the game sets, and the states a
// look can follow.
void addCharacterStates(vq::Animator& animator);
