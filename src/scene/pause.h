#pragma once
// The pause of the scene "mainlv": the pause button on the in-run display, the pause
// panel, the countdown after it and the settings panel with the sound switch, reachable
// from the main menu and from the pause panel.
namespace vq {
class World;
}

class UImanager;

void buildPause(vq::World& world, UImanager& menus);
