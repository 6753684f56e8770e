#pragma once
// A button widget: what a click calls. The renderer draws and hit-tests it; the harness
// clicks it by name.
#include <functional>
#include <vector>

#include "core/Component.h"

namespace vq {

class Button : public ComponentOf<Button> {
 public:
  bool interactable = true;

  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  // Calls the named operation of a component, as a button bound in the scene does.
  void addListener(Component& target, std::string_view operationName);
  // Does what a finger's tap does: calls every listener, if the button takes clicks.
  void click();

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace vq
