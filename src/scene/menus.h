#pragma once
// The loading screen and the main menu, bound to the menu controller.
namespace vq {
class World;
}
class UImanager;

// Builds both panels on a canvas over the HUD's; call once the camera rig is built.
void buildMenus(vq::World& world, UImanager& menus);
