#pragma once
// The tutorial overlay "UIHowToPlay" of the first run, hidden; the menu controller shows
// it when a first run starts.
namespace vq {
class SceneObject;
class World;
}  // namespace vq

vq::SceneObject& buildHowToPlay(vq::World& world);
