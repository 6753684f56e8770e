#pragma once
// The camera rigs of the scene "mainlv": the rig "Perencamera" with its state machine and
// the anchor "folowtofly" it flies in from the loading view to the menu view and on to
// the run view; the camera "MainCamera" on that anchor; the look-at target
// "TagetLockAT"; the follower "checkposisonplayer".
#include "core/Math.h"

namespace vq {
class World;
}

// The views the fly-in passes through, in the world, the character on the start line.
namespace camerarig {
inline constexpr float kLookAbove = 1.2f;     // the look-at target above the character
inline constexpr float kIntroSeconds = 2.5f;  // from the loading view to the menu view
inline constexpr float kPlaySeconds = 1.2f;   // from the menu view to the run view
inline constexpr vq::Vec3 kLoadingView{7, 9, 12};
// In front of the character's menu pose, looking at it past the look-at target.
inline constexpr vq::Vec3 kMenuView{0.35f, 2.3f, 1.9f};
// In a run the camera's anchor sits this far above and behind the rig, so that the camera
// looks over the chaser running 2 behind the character.
inline constexpr vq::Vec3 kEyeOverRig{0, 1.8f, -1.6f};
}  // namespace camerarig

void buildCameraRig(vq::World& world);
