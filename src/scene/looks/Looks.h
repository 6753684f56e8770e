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
// The land around the track: fields and hills to the horizon, kept level with the
// player. The lane bed and what stands beside it are the track builder's; the sky and
// the light are the renderer's.
void buildTrackLook(vq::World& world);
