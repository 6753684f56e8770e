#pragma once
// The mystery box's confetti. One component plays two parts, as its object says: on the
// spawner "imgshow" it lays a piece of `intance` every `delay` seconds of game time, as its
// own child at its own place; on a piece (tagged "bum") it flies the piece off by
// (`speedx`, `speedy`) reference pixels a frame along its own axes, whatever the frame
// time, and removes it after kLifetime. Pieces come from the world's pool of copies,
// which the spawner fills at the scene's start (UImanager asks) or else when it is first
// shown, so that a burst allocates nothing.
#include "core/Component.h"
#include "core/SceneObject.h"

class UiBoxEffct : public vq::ComponentOf<UiBoxEffct> {
 public:
  static constexpr float kLifetime = 1.5f;  // seconds of game time a piece flies
  // Pieces alive at once: a lifetime of spawning, with room for the frame in which one
  // goes and the next comes.
  static constexpr int kPool = 20;

  vq::ObjectRef intance;  // the template of one piece
  float delay = 0.1f;     // seconds between two pieces
  float timer = 0;
  float speedx = 0, speedy = 0;

  // Makes the spawner's pieces and parks them in the world's pool, once.
  void fillPool();
  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDisable() override;

 private:
  bool isSpawner() const;
  // A new piece at the spawner's place, or null without a template.
  vq::SceneObject* spawn();
  // A speed of a piece: a whole number from -15 to 14, too slow ones made 10.
  float drawSpeed();

  float age_ = 0;
  bool poolFilled_ = false;
};
