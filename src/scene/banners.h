#pragma once
// The cross-promotion in the scene: a strip of banner buttons on the main menu and in the
// shop, and the checker of the promoted app's text file with its picture.
class UImanager;
namespace vq {
class World;
}

// After the menus, the shop, the online controller and the prompts.
void buildCrossPromotion(vq::World& world, UImanager& menus);
