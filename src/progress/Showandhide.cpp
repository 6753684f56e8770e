/*
 * Switches between the main menu and the showroom by showing and hiding scene objects and changing
 * the rig's camera. backcameratobehigh records the camera and its far clip, and gotothemain uses
 * that record to undo the change, so the two are meant to run in turn. Both are published by name
 * through operations().
 */
#include "progress/Showandhide.h"

#include <glm/gtc/quaternion.hpp>

#include "core/Animator.h"
#include "core/Camera.h"
#include "core/World.h"
#include "run/run.h"
#include "ui/ui.h"

namespace {
// Skips a reference that yields no object, so a scene may leave one unset.
void setShown(const vq::ObjectRef& ref, bool on) {
  if (vq::SceneObject* o = ref.get()) o->setActive(on);
}
}  // namespace

void Showandhide::backcameratobehigh() {
  setShown(MEnubuy, true);
  setShown(thismenu, false);
  if (Playermuving* player = world().instance<Playermuving>()) player->OpenMenu3D();
  setShown(map, false);
  vq::Camera* camera = object().getInChildren<vq::Camera>(true);
  // Cleared when the rig has no camera, so that gotothemain does not act on one found earlier.
  cam = camera ? &camera->object() : nullptr;
  if (vq::Animator* machine = object().get<vq::Animator>()) machine->setEnabled(false);
  if (!camera) return;
  // A second entry without a return finds the camera already orthographic with far clip 1.81;
  // keeping that value would lose the real one.
  if (camera->projection == vq::Camera::Projection::Perspective) farClipBefore_ = camera->farClip;
  camera->projection = vq::Camera::Projection::Orthographic;
  camera->farClip = kShowroomFarClip;
  camera->orthographicSize = orthographicSize;
  if (vq::SceneObject* stands = stand.get()) {
    const vq::SceneObject& eye = camera->object();
    // The camera's rotation turns the offset from view axes into world axes. The default 1.05
    // ahead lies within the far clip of 1.81; a stand beyond that would not be drawn.
    stands->setPosition(eye.position() + eye.rotation() * standAhead);
    // The models' fronts towards the camera.
    stands->setRotation(eye.rotation() * glm::angleAxis(glm::radians(180.0f), vq::kUp));
    stands->setActive(true);
  }
}

void Showandhide::gotothemain() {
  setShown(thismenu, true);
  if (Playermuving* player = world().instance<Playermuving>()) player->loadinganimation();
  setShown(MEnubuy, false);
  setShown(stand, false);
  setShown(map, true);
  if (vq::SceneObject* eye = cam.get())
    if (vq::Camera* camera = eye->get<vq::Camera>()) {
      camera->projection = vq::Camera::Projection::Perspective;
      camera->farClip = farClipBefore_ > 0 ? farClipBefore_ : kMainFarClip;
    }
  farClipBefore_ = 0;
  if (vq::Animator* machine = object().root()->get<vq::Animator>()) machine->setEnabled(true);
  // The purchases made in the showroom show on the main menu's counters.
  if (UImanager* menus = world().instance<UImanager>()) menus->awakemainmenu();
}

std::span<const vq::Operation> Showandhide::operations() const {
  // Static because the returned span points into this table after the call has ended.
  static constexpr vq::Operation ops[] = {
      vq::operation<&Showandhide::backcameratobehigh>("backcameratobehigh"),
      vq::operation<&Showandhide::gotothemain>("gotothemain"),
  };
  return ops;
}
