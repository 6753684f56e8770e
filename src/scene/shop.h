#pragma once
// The shop panel and the main menu's hoverboard offer, bound to the menu controller.
namespace vq {
class World;
}
class UImanager;

// Builds both, hidden, on a canvas over the main menu's.
void buildShop(vq::World& world, UImanager& menus);
