#pragma once
// A spawner of standing train groups: a second after it starts it lays seven groups of 1,
// 3 or 5 cars of `ship` on random lanes over 240 of track from its own origin, as
// children of its object. The live spawner is world().instance<Makeship>().
#include "core/Component.h"
#include "core/SceneObject.h"

class Makeship : public vq::ComponentOf<Makeship>, public vq::LiveInstance<Makeship> {
 public:
  vq::ObjectRef ship;  // the template of one car

  void onStart() override;

 private:
  vq::Routine spawn(int count);
  void spawnGroup();

  vq::Vec3 locationship{0.0f};
  float datalocation = 0.0f;
};
