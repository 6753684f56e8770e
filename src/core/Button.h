#pragma once
// A button widget: what a click calls. Its canvas hit-tests the pointer and clicks it
// (a press and a lift on it); the harness clicks it by name. The renderer draws the
// widgets of its object darker while it is held and faded while it takes no clicks.
#include <functional>
#include <vector>

#include "core/Component.h"

namespace vq {

class Button : public ComponentOf<Button> {
 public:
  bool interactable = true;

  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  // Calls the named operation of a component, as a button bound in the scene does. In a
  // copy of the tree that holds both, the copied button calls the copied component.
  void addListener(Component& target, std::string_view operationName);
  // Does what a finger's tap does: calls every listener, if the button takes clicks.
  void click();
  // Held down by the pointer now.
  bool pressed() const { return pressed_; }
  void setPressed(bool on) { pressed_ = on; }

 private:
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};

}  // namespace vq
