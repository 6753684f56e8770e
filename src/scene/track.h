#pragma once
// The track's scene content: the scenery segments, the obstacle templates, the tutorial
// stretch, the coin and pick-up templates, the start scenery, and the track builder
// (Makesupway) that lays and recycles them.
class Makesupway;
namespace vq {
class SceneObject;
class World;
}  // namespace vq

// Creates the builder with everything it moves; mainlv calls it.
void buildTrack(vq::World& world);

// The parts of buildTrack, each assigning the builder's references to what it made.
void addObstacleTemplates(vq::World& world, Makesupway& builder);
void addScenery(vq::World& world, Makesupway& builder);
// Needs the obstacle templates.
void addTutorialStretch(vq::World& world, Makesupway& builder);
// The coin and pick-up templates, and the volume that wakes and clears them.
void addCoinTemplates(vq::World& world, Makesupway& builder);
// The upward bump sensor (Onhaveitemgiay) on a super-sneakers pick-up: the character hops
// as it takes them.
void addSneakerHop(vq::World& world, vq::SceneObject& pickup);
// The start scenery with the intro train, and the yard of trains behind the start line.
// Needs the obstacle templates.
void addIntroScenery(vq::World& world, Makesupway& builder);
