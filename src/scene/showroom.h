#pragma once
// The showroom "MEnubuy": the lists of character and board cards with the centre marker,
// the buy button, the balances, the two tabs and the way back, on a canvas of its own;
// the stands with a model of each item, before the camera while the showroom shows; and
// the switch on the camera rig between it and the main menu (Showandhide).
namespace vq {
class World;
}

// Call once the camera rig, the track's land and the main menu are built.
void buildShowroom(vq::World& world);
