#pragma once
// The new-best sign in front of the camera: it glides towards its target until it is
// within 1 of it, at 1 unit a second of game time along its own z axis; each tap to
// continue sets it back 0.6, so that the next new best glides in again. The live sign is
// world().instance<NewHighscore>().
#include <span>

#include "core/Component.h"
#include "core/SceneObject.h"

class NewHighscore : public vq::ComponentOf<NewHighscore>, public vq::LiveInstance<NewHighscore> {
 public:
  static constexpr float kStopWithin = 1.0f;
  static constexpr float kBack = 0.6f;

  vq::ObjectRef getnewPosition;  // the target

  void onFrame() override;
  void backtotranform();

  std::span<const vq::Operation> operations() const override;
};
