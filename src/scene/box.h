#pragma once
// The mystery box's panel: the closed box, its opening on the menu controller's state
// machine, the prize, the confetti and the close button, bound to the menu controller.
namespace vq {
class World;
}
class UImanager;

// Builds it on a canvas of its own over the shop's and the game over's; call once the game
// over is built, whose black cover the closed box stands on.
void buildBox(vq::World& world, UImanager& menus);
