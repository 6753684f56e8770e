#pragma once
// On each showroom card: while the card is highlighted, its child "item" spins about its
// z axis, quicker in the board list than in the character list.
#include "core/Component.h"
#include "core/SceneObject.h"

class rotaychilditem : public vq::ComponentOf<rotaychilditem> {
 public:
  // Degrees per second of game time: 4 and 1.5 degrees a frame at 60 frames a second.
  static constexpr float kBoardTurn = 240.0f;
  static constexpr float kCharacterTurn = 90.0f;

  vq::ObjectRef child;  // the card's child "item"; found at start when left empty
  bool istrue = false;  // the card is highlighted

  void onStart() override;
  void onFrame() override;
};
