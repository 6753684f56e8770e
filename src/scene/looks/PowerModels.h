#pragma once
// The models that a pick-up and the power it gives share: the sneaker, the magnet, the
// jetpack and the rocket, built in the frame of the object they hang on, and the colours
// that tell the pick-ups apart.
#include <string_view>

#include "core/Math.h"

namespace vq {
class MeshRenderer;
class SceneObject;
class World;
}  // namespace vq

namespace powerlook {
inline constexpr vq::Vec3 kGold{1.0f, 0.78f, 0.16f};
inline constexpr vq::Vec3 kWhite{0.96f, 0.96f, 0.94f};
inline constexpr vq::Vec3 kMagenta{0.86f, 0.18f, 0.62f};
inline constexpr vq::Vec3 kLime{0.45f, 0.88f, 0.18f};
inline constexpr vq::Vec3 kMagnetRed{0.9f, 0.12f, 0.1f};
inline constexpr vq::Vec3 kSteel{0.78f, 0.8f, 0.84f};
inline constexpr vq::Vec3 kDarkSteel{0.25f, 0.26f, 0.3f};
inline constexpr vq::Vec3 kBoardBlue{0.1f, 0.75f, 0.9f};
inline constexpr vq::Vec3 kBoxBlue{0.28f, 0.22f, 0.78f};
inline constexpr vq::Vec3 kKeyBlue{0.35f, 0.9f, 1.0f};
inline constexpr vq::Vec3 kRocketOrange{1.0f, 0.45f, 0.08f};
inline constexpr vq::Vec3 kFlame{1.0f, 0.55f, 0.12f};
inline constexpr vq::Vec3 kFlameCore{1.0f, 0.92f, 0.45f};

// An empty child at `at`, turned by Euler angles in degrees.
vq::SceneObject& turnedJoint(vq::World& world, vq::SceneObject& parent, std::string_view name, vq::Vec3 at,
                             vq::Vec3 degrees);
// Sets every mesh of the object and its descendants that gives off no light to give off
// `amount` of its colour.
void glowAll(vq::SceneObject& object, float amount);
// A light of its own: the mesh shows its colour whatever the sun, and casts no shadow.
vq::MeshRenderer& shining(vq::MeshRenderer& mesh);

// A super sneaker centred on the object, toe along +z, as large as the character's shoe;
// `side` -1 for the left foot, +1 for the right (the wing is on the outside).
void addSneaker(vq::World& world, vq::SceneObject& object, float side);
// A horseshoe magnet about 0.75 tall, its poles up, centred on the object.
void addHorseshoe(vq::World& world, vq::SceneObject& object);
// A jetpack of two tanks about 0.45 tall, centred on the object, its back plate at +z;
// with its flame (the child "flame", flickering) under the nozzles if asked.
void addJetpack(vq::World& world, vq::SceneObject& object, bool flame);
// A rocket about 1 tall with fins, its nose up, centred on the object; with its flame
// (the child "flame") if asked.
void addRocket(vq::World& world, vq::SceneObject& object, bool flame);
// A flickering flame hanging down from the object: a bright core in an orange tongue,
// `length` long.
void addFlame(vq::World& world, vq::SceneObject& object, float length);

}  // namespace powerlook
