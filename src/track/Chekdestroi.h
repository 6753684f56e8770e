#pragma once
// A coin laid on the track (the coin template carries it, switched off until the goodCPU
// volume wakes the coin): it spins, follows the magnet, and, when it is the marked last
// coin of a flight's trail, ends the flight once the character has passed it.
#include "core/Component.h"
#include "core/SceneObject.h"

class Chekdestroi : public vq::ComponentOf<Chekdestroi> {
 public:
  vq::ObjectRef coin;  // the child "Coincon", the part that spins

  void onStart() override;
  void onFrame() override;

  // Degrees a second of the spin.
  static constexpr float kSpin = 150.0f;

 private:
  // Starts the spin after a random wait, so that the coins of a row do not spin in step.
  vq::Routine startSpin();
  // Moves the coin towards the character, this frame's share.
  void pull(vq::Vec3 character);

  float speed = 10.0f;
  bool rotaychidcoi = false;
};
