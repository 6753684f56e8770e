#pragma once
// The button a finger's tap presses by name: the script's `press` and the harness's walk
// through the menus both press buttons by their object's name.
#include <string_view>

namespace vq {
class Button;
class World;
}  // namespace vq

namespace velquor {

// The button of the shown object of that name, or none.
vq::Button* shownButton(vq::World& world, std::string_view name);

}  // namespace velquor
