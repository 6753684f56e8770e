#pragma once
// The game over's panels: the revive offer with its price and countdown ring, the
// not-enough-keys notice, the results that count up, the new-best screen and the black
// cover of a restart, bound to the menu controller and the character's revive buttons.
namespace vq {
class World;
}
class UImanager;

// Builds them on a canvas over the menus'; call once the character is built.
void buildGameOver(vq::World& world, UImanager& menus);
