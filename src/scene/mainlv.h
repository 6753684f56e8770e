#pragma once
// The game's scene "mainlv": menus and track together.
namespace vq {
class World;
}

// Registers every scene of the game with the world.
void addScenes(vq::World& world);
// Builds the content of "mainlv" into the world (called when the scene loads).
void buildMainlv(vq::World& world);
