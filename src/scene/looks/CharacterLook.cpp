/*
 * Builds a character from plain shapes hung on a tree of named joints. The look's name picks a
 * palette, then the extras for head and torso; limbs are built by shared helpers, mirrored by a
 * side of -1 or 1. Parts are placed relative to their joint, so turning a joint carries what hangs
 * below it. The names and nesting have to match the paths CharacterFigure looks up, and that
 * component is added last, when the tree is complete.
 */
#include <string_view>

#include "core/MeshRenderer.h"
#include "core/World.h"
#include "scene/looks/CharacterFigure.h"
#include "scene/looks/Looks.h"
#include "scene/looks/MeshKit.h"

namespace {
using vq::Shape;
using vq::Vec3;

// The colours of one character.
struct Outfit {
  // Outfits are filled by position and the fields share one type, so reordering them would still
  // compile but swap the colours.
  Vec3 skin, hair, top, sleeves, legs, shoes, soles;
  Vec3 accent;  // cap, bow, muzzle or trim
};

constexpr Vec3 kSkin{0.95f, 0.74f, 0.58f};
constexpr Vec3 kEyes{0.08f, 0.08f, 0.12f};
constexpr Vec3 kWhite{0.95f, 0.95f, 0.93f};

Outfit outfitFor(std::string_view look) {
  if (look == "nvgirl")
    return {kSkin,
            {0.50f, 0.22f, 0.10f},
            {0.93f, 0.38f, 0.58f},
            {0.93f, 0.38f, 0.58f},
            {0.40f, 0.30f, 0.72f},
            {0.20f, 0.75f, 0.72f},
            kWhite,
            {1.00f, 0.85f, 0.25f}};
  if (look == "nvgau")
    return {{0.56f, 0.36f, 0.20f}, {0.48f, 0.30f, 0.16f}, {0.56f, 0.36f, 0.20f}, {0.56f, 0.36f, 0.20f},
            {0.52f, 0.33f, 0.18f}, {0.30f, 0.20f, 0.12f}, {0.22f, 0.15f, 0.10f}, {0.88f, 0.72f, 0.52f}};
  if (look == "police")
    return {kSkin,
            {0.16f, 0.11f, 0.07f},
            {0.10f, 0.16f, 0.34f},
            {0.10f, 0.16f, 0.34f},
            {0.07f, 0.09f, 0.20f},
            {0.06f, 0.06f, 0.07f},
            {0.03f, 0.03f, 0.03f},
            {1.00f, 0.80f, 0.20f}};
  if (look == "santa")
    return {kSkin,
            kWhite,
            {0.82f, 0.10f, 0.10f},
            {0.82f, 0.10f, 0.10f},
            {0.78f, 0.09f, 0.09f},
            {0.10f, 0.09f, 0.09f},
            {0.05f, 0.05f, 0.05f},
            kWhite};
  // "nvchinh", and any other name: the hero in a red cap.
  return {kSkin,  {0.22f, 0.14f, 0.08f}, {0.98f, 0.55f, 0.12f}, {0.22f, 0.42f, 0.85f}, {0.20f, 0.30f, 0.58f},
          kWhite, {0.85f, 0.15f, 0.12f}, {0.88f, 0.16f, 0.14f}};
}

void addHead(vq::SceneObject& head, std::string_view look, const Outfit& o) {
  addShape(head, Shape::Box, {0.12f, 0.08f, 0.12f}, {0.0f, 0.02f, 0.0f}, o.skin);  // neck
  addShape(head, Shape::Box, {0.32f, 0.32f, 0.30f}, {0.0f, 0.2f, 0.0f}, o.skin);
  // The face looks along +z: eyes, muzzle, beard and visors have positive z, the hair at the back
  // and the ponytail negative.
  for (float side : {-0.075f, 0.075f}) addShape(head, Shape::Box, {0.05f, 0.07f, 0.03f}, {side, 0.22f, 0.15f}, kEyes);

  if (look == "nvgau") {
    addShape(head, Shape::Box, {0.18f, 0.12f, 0.1f}, {0.0f, 0.12f, 0.17f}, o.accent);  // muzzle
    addShape(head, Shape::Box, {0.07f, 0.05f, 0.04f}, {0.0f, 0.16f, 0.23f}, kEyes);    // nose
    for (float side : {-0.14f, 0.14f}) {
      addShape(head, Shape::Sphere, {0.13f, 0.13f, 0.07f}, {side, 0.38f, 0.0f}, o.hair);  // ears
      addShape(head, Shape::Sphere, {0.07f, 0.07f, 0.03f}, {side, 0.38f, 0.03f}, o.accent);
    }
    // Leaves before the hair and the hats, which this look goes without.
    return;
  }
  // The hats below are a little wider than this hair, the cap 0.35 against 0.34, so their sides
  // don't lie in one plane and flicker.
  addShape(head, Shape::Box, {0.34f, 0.1f, 0.32f}, {0.0f, 0.36f, -0.01f}, o.hair);  // hair on top
  addShape(head, Shape::Box, {0.34f, 0.2f, 0.06f}, {0.0f, 0.25f, -0.15f}, o.hair);  // and at the back
  if (look == "nvgirl") {
    addShape(head, Shape::Box, {0.1f, 0.24f, 0.1f}, {0.0f, 0.22f, -0.22f}, o.hair);      // ponytail
    addShape(head, Shape::Box, {0.16f, 0.07f, 0.06f}, {0.0f, 0.36f, -0.18f}, o.accent);  // bow
  } else if (look == "santa") {
    addShape(head, Shape::Box, {0.3f, 0.16f, 0.06f}, {0.0f, 0.1f, 0.17f}, kWhite);   // beard
    addShape(head, Shape::Box, {0.16f, 0.04f, 0.04f}, {0.0f, 0.17f, 0.2f}, kWhite);  // moustache
    addShape(head, Shape::Box, {0.36f, 0.07f, 0.34f}, {0.0f, 0.38f, 0.0f}, kWhite);  // hat brim
    // The hat narrows and shifts back step by step, z going from -0.02 to -0.06 to the pompom's
    // -0.1, so it seems to slouch. The red repeats the outfit's top colour; change both together.
    addShape(head, Shape::Box, {0.28f, 0.12f, 0.26f}, {0.0f, 0.47f, -0.02f}, {0.82f, 0.1f, 0.1f});
    addShape(head, Shape::Box, {0.16f, 0.1f, 0.16f}, {0.0f, 0.56f, -0.06f}, {0.82f, 0.1f, 0.1f});
    addShape(head, Shape::Sphere, {0.1f, 0.1f, 0.1f}, {0.0f, 0.62f, -0.1f}, kWhite);  // pompom
  } else if (look == "police") {
    // The peaked cap in the uniform's blue, a black visor and a gold badge.
    addShape(head, Shape::Box, {0.37f, 0.12f, 0.35f}, {0.0f, 0.41f, -0.01f}, o.top);
    // The near-black of the soles also serves for the visor here and the belt, so changing it in
    // the outfit recolours all three.
    addShape(head, Shape::Box, {0.39f, 0.04f, 0.37f}, {0.0f, 0.35f, -0.01f}, o.soles);
    addShape(head, Shape::Box, {0.32f, 0.03f, 0.14f}, {0.0f, 0.36f, 0.21f}, o.soles);
    addShape(head, Shape::Box, {0.08f, 0.07f, 0.02f}, {0.0f, 0.42f, 0.17f}, o.accent).material.emissive =
        o.accent * 0.3f;
  } else {
    addShape(head, Shape::Box, {0.35f, 0.1f, 0.33f}, {0.0f, 0.4f, -0.01f}, o.accent);  // cap
    addShape(head, Shape::Box, {0.3f, 0.03f, 0.14f}, {0.0f, 0.37f, 0.2f}, o.accent);   // its visor
  }
}

// The joint is the shoulder and the shapes hang down its -y, so turning it swings the arm from its
// upper end. ChaserReach relies on this axis when it points the arm.
void addArm(vq::World& world, vq::SceneObject& torso, const char* name, float side, const Outfit& o) {
  vq::SceneObject& arm = addJoint(world, torso, name, {side * 0.3f, 0.44f, 0.0f});
  addShape(arm, Shape::Box, {0.13f, 0.32f, 0.14f}, {0.0f, -0.13f, 0.0f}, o.sleeves);
  // Both arms use this same name; the paths tell them apart by the parent, armL or armR.
  vq::SceneObject& forearm = addJoint(world, arm, "forearm", {0.0f, -0.28f, 0.0f});
  // Sleeves in the colour of the top count as long and cover the forearm. The hero's blue sleeves
  // on an orange top are short, so his forearm is skin.
  addShape(forearm, Shape::Box, {0.11f, 0.24f, 0.12f}, {0.0f, -0.11f, 0.0f}, o.top == o.sleeves ? o.sleeves : o.skin);
  addShape(forearm, Shape::Box, {0.12f, 0.11f, 0.12f}, {0.0f, -0.28f, 0.0f}, o.skin);  // hand
  // An empty joint at the centre of the hand's box; CharacterFigure doesn't turn it, it simply
  // moves with the forearm.
  addJoint(world, forearm, "hand", {0.0f, -0.28f, 0.0f});
}

void addLeg(vq::World& world, vq::SceneObject& hips, const char* name, float side, const Outfit& o) {
  vq::SceneObject& leg = addJoint(world, hips, name, {side * 0.11f, 0.0f, 0.0f});
  addShape(leg, Shape::Box, {0.16f, 0.46f, 0.18f}, {0.0f, -0.21f, 0.0f}, o.legs);
  vq::SceneObject& shin = addJoint(world, leg, "shin", {0.0f, -0.44f, 0.0f});
  addShape(shin, Shape::Box, {0.14f, 0.36f, 0.16f}, {0.0f, -0.17f, 0.0f}, o.legs);
  addShape(shin, Shape::Box, {0.16f, 0.1f, 0.28f}, {0.0f, -0.38f, 0.05f}, o.shoes);
  // The sole's centre lies 0.44 + 0.445 = 0.885 below the hips, which stand 0.45 + 0.47 = 0.92
  // above the feet, so a straight leg just clears the ground. Change a length here and those
  // heights need to follow.
  addShape(shin, Shape::Box, {0.165f, 0.03f, 0.285f}, {0.0f, -0.445f, 0.05f}, o.soles);
  // The worn sneakers follow an ancestor of this name, so renaming it would leave them without a
  // foot to follow.
  addJoint(world, shin, "foot", {0.0f, -0.39f, 0.05f});
}

void addBoard(vq::World& world, vq::SceneObject& model) {
  vq::SceneObject& board = addJoint(world, model, "board", {0.0f, 0.07f, 0.0f});
  addShape(board, Shape::Capsule, {0.5f, 1.3f, 0.08f}, Vec3(0.0f), {0.1f, 0.75f, 0.9f}).material.emissive = {
      0.02f, 0.08f, 0.1f};
  // The board is modelled upright, its 1.3 length along y and its 0.08 thickness along z; the
  // quarter turn lays the length along the track and the thickness upwards.
  board.setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  // Slightly thicker than the board, 0.09 against 0.08, so the stripe stands out on both faces.
  addShape(board, Shape::Box, {0.12f, 0.9f, 0.09f}, Vec3(0.0f), {1.0f, 0.85f, 0.2f});  // stripe
  // Hidden until CharacterFigure finds the riding flag set.
  board.setActive(false);
}
}  // namespace

void addCharacterLook(vq::SceneObject& model, std::string_view look) {
  vq::World& world = model.world();
  const Outfit o = outfitFor(look);
  // These two heights are also those of a default Pose, so the figure is built where its easing
  // starts from.
  vq::SceneObject& figure = addJoint(world, model, "figure", {0.0f, CharacterFigure::kCentreHeight, 0.0f});
  vq::SceneObject& hips = addJoint(world, figure, "hips", {0.0f, CharacterFigure::kHipsHeight, 0.0f});
  addShape(hips, Shape::Box, {0.4f, 0.16f, 0.24f}, {0.0f, 0.0f, 0.0f}, o.legs);

  vq::SceneObject& torso = addJoint(world, hips, "torso", {0.0f, 0.04f, 0.0f});
  addShape(torso, Shape::Box, {0.46f, 0.48f, 0.26f}, {0.0f, 0.24f, 0.0f}, o.top);
  if (look == "santa") {
    addShape(torso, Shape::Box, {0.48f, 0.07f, 0.28f}, {0.0f, 0.06f, 0.0f}, {0.08f, 0.07f, 0.07f});  // belt
    addShape(torso, Shape::Box, {0.1f, 0.08f, 0.02f}, {0.0f, 0.06f, 0.145f}, {0.95f, 0.78f, 0.2f});  // buckle
    addShape(torso, Shape::Box, {0.08f, 0.38f, 0.02f}, {0.0f, 0.3f, 0.135f}, kWhite);
  } else if (look == "nvgau") {
    addShape(torso, Shape::Box, {0.3f, 0.34f, 0.02f}, {0.0f, 0.22f, 0.135f}, o.accent);  // belly
  } else if (look == "nvchinh") {
    // This needs the exact name: an unknown look gets the hero's colours and cap but no stripe.
    addShape(torso, Shape::Box, {0.3f, 0.12f, 0.02f}, {0.0f, 0.3f, 0.135f}, kWhite);  // a stripe on the chest
  } else if (look == "police") {
    addShape(torso, Shape::Box, {0.48f, 0.07f, 0.28f}, {0.0f, 0.05f, 0.0f}, o.soles);               // belt
    addShape(torso, Shape::Box, {0.08f, 0.09f, 0.02f}, {-0.12f, 0.34f, 0.135f}, o.accent);          // badge
    // A touch larger than the torso's 0.46 by 0.26, so the band shows all the way round.
    addShape(torso, Shape::Box, {0.47f, 0.07f, 0.27f}, {0.0f, 0.2f, 0.0f}, {0.85f, 0.95f, 0.15f});  // a bright band
  }
  // The packs worn on the back look this joint up by its path and follow it, so it has to keep its
  // name and place in the tree.
  addJoint(world, torso, "back", {0.0f, 0.26f, -0.13f});
  vq::SceneObject& head = addJoint(world, torso, "head", {0.0f, 0.48f, 0.0f});
  addHead(head, look, o);
  addArm(world, torso, "armL", -1.0f, o);
  addArm(world, torso, "armR", 1.0f, o);
  addLeg(world, hips, "legL", -1.0f, o);
  addLeg(world, hips, "legR", 1.0f, o);
  addBoard(world, model);
  // Paths are looked up at the moment of the call, so joints added later would stay unbound. The
  // chaser's look fetches this component right afterwards to swap its pose source.
  model.add<CharacterFigure>().findJoints();
}
