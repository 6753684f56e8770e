#pragma once
// Showing, hiding and writing the widgets a controller keeps references to, when the
// scene bound them.
#include <string>
#include <string_view>

#include "core/SceneObject.h"
#include "core/Widgets.h"

inline void setShown(const vq::ObjectRef& ref, bool on) {
  if (vq::SceneObject* o = ref.get()) o->setActive(on);
}

inline void writeText(const vq::Ref<vq::Label>& ref, std::string_view words) {
  if (vq::Label* label = ref.get()) label->text = words;
}

inline void writeNumber(const vq::Ref<vq::Label>& ref, int value) {
  writeText(ref, std::to_string(value));
}
