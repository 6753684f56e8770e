#pragma once
// The in-run display of the scene "mainlv": the score and coin counters at the top, a
// timer bar with its power's icon for each running power, and the headstart button, all
// kept to the top and the sides of the screen, off the lanes. Bound into UImanager.
namespace vq {
class World;
}

class UImanager;

void buildHud(vq::World& world, UImanager& menus);
