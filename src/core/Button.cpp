#include "core/Button.h"

#include <string>

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Trace.h"
#include "core/World.h"

namespace vq {

void Button::addListener(Component& target, std::string_view operationName) {
  Ref<Component> ref(&target);
  listeners_.push_back([ref, name = std::string(operationName)] {
    if (Component* c = ref.get(); c && !c->invoke(name)) log("Button calls \"", name, "\", which does not exist");
  });
}

void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  if (Trace* trace = world().trace()) trace->event({{"ev", "press"}, {"name", object().name()}});
  // A listener may add listeners (a panel that rebinds itself): call the ones there now.
  const size_t count = listeners_.size();
  for (size_t i = 0; i < count; ++i) listeners_[i]();
}

}  // namespace vq
