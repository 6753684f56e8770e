/*
 * Finds a button by its object's name; a missing object, a missing button or an inactive one gives
 * null.
 */
#include "harness/Press.h"

#include "core/Button.h"
#include "core/World.h"

namespace velquor {

vq::Button* shownButton(vq::World& world, std::string_view name) {
  vq::SceneObject* object = world.find(name);
  vq::Button* button = object ? object->get<vq::Button>() : nullptr;
  return button && button->isActiveAndEnabled() ? button : nullptr;
}

}  // namespace velquor
