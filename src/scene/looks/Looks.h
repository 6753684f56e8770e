#pragma once
// The procedural looks of the scene's objects: meshes and materials attached to the
// objects that carry the game's behaviour, or visual-only objects of their own.
#include <string_view>

namespace vq {
class SceneObject;
class World;
}  // namespace vq

// Dresses a character model object ("nvchinh", "nvgirl", "nvgau", "santa") with its
// figure; the figure follows the Animator on the model. Equipment hangs on its joints
// "figure/hips/legL/shin/foot" and ".../legR/shin/foot" (the middle of each shoe),
// "figure/hips/torso/armR/forearm/hand" (the right fist; "armL" the left) and
// "figure/hips/torso/back" (between the shoulder blades).
void addCharacterLook(vq::SceneObject& model, std::string_view look);
// Dresses the chaser's model "police" as a policeman on the same figure, with his own
// poses for the catch ("cut" on its Animator: the reach toward its hand targets, then the
// grab); returns the beacon on his cap, the child "conhat" of the head.
vq::SceneObject& addChaserLook(vq::SceneObject& model);
// The land around the track: fields and hills to the horizon, kept level with the
// player. The lane bed and what stands beside it are the track builder's; the sky and
// the light are the renderer's.
void buildTrackLook(vq::World& world);

// A coin (tag "coin"), centred on the object: a gold disc facing along z on the child
// "Coincon", the part that spins (made here unless the coin has one).
void addCoinLook(vq::SceneObject& coin);
// A pick-up by its tag ("iteamgiay", "namcham", "x2coin", "bay", "baycao", "hopqua",
// "key", "van"), centred on the object: its model on the child "conitem" (made here
// unless the pick-up has one), the part its behaviour turns about its own z axis; the
// child is turned so that this axis points up. An unknown tag gets a plain token.
void addPickupLook(vq::SceneObject& pickup, std::string_view tag);
// The character's equipment, dressed by the object's name, each for the joint it hangs
// on: the sneakers "giayleft", "giayrigh", "santagiayleft", "santagiayrigh" on a foot
// (over the shoe); the magnets "magnet", "magnet1", "magnet2", "magnet3" at the right fist; the
// jetpack "baycao" with its flame and the long flight's rocket "baycaodai" on the back
// (hung on the player instead, they follow the back of the model that shows);
// "baycaodai1" and "baycaodai2" streaks of air trailing behind them; the boards
// "vanchinh", "vantron" and "vancamap" under the feet (a model with them gives up its
// own); the pick-up flash "itemeffct" at the character's middle, a ring of sparks that
// bursts out each time it is shown, and the coin's "destroicoin", a small golden one.
// Other names are left as they are.
void addEquipmentLook(vq::SceneObject& equipment);
// addEquipmentLook on the object and each of its descendants.
void addEquipmentLooks(vq::SceneObject& root);
// The coin's sparkle of the travelling volume ("bum", "bumleft", "bumright"): shown, it
// glints once where the object stands, hides the object again and costs nothing hidden.
void addLaneSparkle(vq::SceneObject& effect);
// The lit front of a moving train's body ("tauchetdi") whose front face is at local z
// `frontZ` and whose wheels stand on local y `groundY`: headlights, a glowing sign and
// the light they throw on the track ahead; and the horn it blows as it starts to drive.
void addMovingTrainLook(vq::SceneObject& body, float frontZ = -4.0f, float groundY = -1.6f);
