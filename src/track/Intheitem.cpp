/*
 * Turns the child if there is one, and destroys the whole object on the first frame that finds
 * isplay false.
 */
#include "track/Intheitem.h"

#include "core/World.h"
#include "run/run.h"
#include "track/Spin.h"

void Intheitem::onStart() {
  con = object().findChild("conitem");
}

void Intheitem::onFrame() {
  if (vq::SceneObject* turning = con.get()) turnAbout(*turning, vq::kForward, kTurn * world().time().dt());
  if (!world().context<RunState>().isplay) world().destroy(object());
}
