#pragma once
// The procedural looks of the scene's objects: meshes and materials attached to the
// objects that carry the game's behaviour, or visual-only objects of their own.
#include <string_view>

namespace vq {
class SceneObject;
class World;
}  // namespace vq

// Dresses a character model object ("nvchinh", "nvgirl", "nvgau", "santa") with its
// figure; the figure follows the Animator on the model.
void addCharacterLook(vq::SceneObject& model, std::string_view look);
// The rails, sleepers and ground of the three lanes, and the sky.
void buildTrackLook(vq::World& world);
