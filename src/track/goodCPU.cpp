#include "track/goodCPU.h"

#include "core/Physics.h"
#include "core/SceneObject.h"

void goodCPU::GetStartrotay(bool value) {
  if (auto* volume = object().get<vq::BoxCollider>()) volume->setEnabled(value);
}
