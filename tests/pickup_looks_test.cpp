// The looks of coins, pick-ups and powers: every pick-up has a model of its own that its
// behaviour turns the right way, the character's equipment is dressed by name, the
// pick-up flash bursts each time it is shown, and a moving train's front is lit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/Animator.h"
#include "core/Audio.h"
#include "core/MeshRenderer.h"
#include "core/World.h"
#include "scene/looks/LaneSparkle.h"
#include "scene/looks/Looks.h"
#include "scene/looks/PickupFlash.h"

namespace {

constexpr const char* kPickupTags[] = {"iteamgiay", "namcham", "x2coin", "bay", "baycao", "hopqua", "key", "van"};

void forEachMesh(const vq::SceneObject& object, const std::function<void(const vq::MeshRenderer&)>& f) {
  for (const auto& c : object.components())
    if (const auto* mesh = dynamic_cast<const vq::MeshRenderer*>(c.get())) f(*mesh);
  for (const vq::SceneObject* child : object.children()) forEachMesh(*child, f);
}

int meshCount(const vq::SceneObject& object) {
  int count = 0;
  forEachMesh(object, [&](const vq::MeshRenderer&) { ++count; });
  return count;
}

// What a look is made of: how many shapes of each kind in each colour (to a hundredth).
using Makeup = std::map<std::tuple<int, int, int, int>, int>;
Makeup makeupOf(const vq::SceneObject& object) {
  Makeup m;
  const auto hundredths = [](float v) { return static_cast<int>(std::lround(v * 100.0f)); };
  forEachMesh(object, [&](const vq::MeshRenderer& mesh) {
    const vq::Vec3 c = mesh.material.colour;
    m[{static_cast<int>(mesh.shape), hundredths(c.x), hundredths(c.y), hundredths(c.z)}]++;
  });
  return m;
}

// The colour of a look's largest shape: what a player sees of it first.
vq::Vec3 mainColour(const vq::SceneObject& object) {
  float largest = 0.0f;
  vq::Vec3 colour{0.0f};
  forEachMesh(object, [&](const vq::MeshRenderer& mesh) {
    if (const float volume = mesh.size.x * mesh.size.y * mesh.size.z; volume > largest) {
      largest = volume;
      colour = mesh.material.colour;
    }
  });
  return colour;
}

TEST(PickupLooks, EachPickupHasAModelOfItsOwnUnlikeTheCoin) {
  vq::World world;
  std::vector<std::pair<std::string, vq::SceneObject*>> looks;
  vq::SceneObject& coin = world.create("coin");
  addCoinLook(coin);
  looks.emplace_back("coin", &coin);
  for (const char* tag : kPickupTags) {
    vq::SceneObject& pickup = world.create(tag);
    addPickupLook(pickup, tag);
    EXPECT_GE(meshCount(pickup), 2) << tag;
    looks.emplace_back(tag, &pickup);
  }
  for (size_t a = 0; a < looks.size(); ++a)
    for (size_t b = a + 1; b < looks.size(); ++b) {
      EXPECT_NE(makeupOf(*looks[a].second), makeupOf(*looks[b].second)) << looks[a].first << " vs " << looks[b].first;
      // Told apart at a glance: their main colours are not near each other.
      const float apart = glm::length(mainColour(*looks[a].second) - mainColour(*looks[b].second));
      EXPECT_GT(apart, 0.2f) << looks[a].first << " and " << looks[b].first << " share a colour";
    }
}

TEST(PickupLooks, APickupTurnsAboutTheVerticalAndStandsUpright) {
  vq::World world;
  for (const char* tag : kPickupTags) {
    vq::SceneObject& pickup = world.create(tag);
    addPickupLook(pickup, tag);
    vq::SceneObject* spinning = pickup.findChild("conitem");
    ASSERT_NE(spinning, nullptr) << tag;
    // The pick-up's behaviour turns "conitem" about its own z axis.
    const vq::Vec3 axis = spinning->rotation() * vq::kForward;
    EXPECT_NEAR(axis.y, 1.0f, 1e-4f) << tag;
    ASSERT_EQ(spinning->children().size(), 1u) << tag;
    const vq::SceneObject& look = *spinning->children()[0];
    EXPECT_NEAR((look.rotation() * vq::kUp).y, 1.0f, 1e-4f) << tag;
    // Half a turn later it is still upright.
    spinning->setLocalRotation(spinning->localRotation() * glm::angleAxis(glm::radians(90.0f), vq::kForward));
    EXPECT_NEAR((look.rotation() * vq::kUp).y, 1.0f, 1e-4f) << tag;
  }
}

TEST(PickupLooks, DressesThePartsTheBehaviourAlreadyHas) {
  vq::World world;
  vq::SceneObject& coin = world.create("coin");
  vq::SceneObject& spinningCoin = world.create("Coincon", &coin);
  addCoinLook(coin);
  EXPECT_EQ(coin.children().size(), 1u);
  EXPECT_EQ(spinningCoin.get<vq::MeshRenderer>()->shape, vq::Shape::CoinDisc);

  vq::SceneObject& key = world.create("key");
  vq::SceneObject& spinningKey = world.create("conitem", &key);
  addPickupLook(key, "key");
  EXPECT_EQ(key.children().size(), 1u);
  EXPECT_GE(meshCount(spinningKey), 2);
  EXPECT_NEAR((spinningKey.rotation() * vq::kForward).y, 1.0f, 1e-4f);
  // An unknown pick-up still shows something.
  vq::SceneObject& other = world.create("other");
  addPickupLook(other, "something new");
  EXPECT_GE(meshCount(other), 1);
}

TEST(EquipmentLooks, DressesTheCharactersEquipmentByName) {
  vq::World world;
  vq::SceneObject& player = world.create("player");
  vq::SceneObject& model = world.create("nvchinh", &player);
  addCharacterLook(model, "nvchinh");
  const int figureMeshes = meshCount(player);
  // Where the character's scene hangs its equipment.
  const std::pair<const char*, const char*> equipment[] = {{"giayleft", "figure/hips/legL/shin/foot"},
                                                           {"giayrigh", "figure/hips/legR/shin/foot"},
                                                           {"magnet", "figure/hips/torso/armR/forearm/hand"},
                                                           {"baycao", "figure/hips/torso/back"},
                                                           {"baycaodai", "figure/hips/torso/back"},
                                                           {"baycaodai1", "figure/hips/torso/armL/forearm/hand"},
                                                           {"magnet1", "figure/hips/torso/armR/forearm"},
                                                           {"itemeffct", "figure"},
                                                           {"notequipment", "figure"}};
  std::map<std::string, vq::SceneObject*> objects;
  for (const auto& [name, joint] : equipment) {
    vq::SceneObject* at = model.findChild(joint);
    ASSERT_NE(at, nullptr) << joint;
    objects[name] = &world.create(name, at);
  }
  addEquipmentLooks(player);
  for (const auto& [name, object] : objects) {
    if (name == "notequipment")
      EXPECT_EQ(meshCount(*object), 0);
    else
      EXPECT_GE(meshCount(*object), 1) << name;
  }
  // The left sneaker mirrors the right one; the jetpack and the rocket differ.
  EXPECT_EQ(makeupOf(*objects["giayleft"]), makeupOf(*objects["giayrigh"]));
  EXPECT_NE(makeupOf(*objects["baycao"]), makeupOf(*objects["baycaodai"]));
  // Nothing was dressed twice, and the figure itself is unchanged.
  int equipmentMeshes = 0;
  for (const auto& [name, object] : objects) equipmentMeshes += meshCount(*object);
  EXPECT_EQ(meshCount(player), figureMeshes + equipmentMeshes);
  // Each sneaker sits over its own shoe, to the side of its leg.
  EXPECT_LT(objects["giayleft"]->position().x, 0.0f);
  EXPECT_GT(objects["giayrigh"]->position().x, 0.0f);
  EXPECT_NEAR(objects["giayleft"]->position().y, 0.1f, 0.03f);
}

TEST(EquipmentLooks, WhatHangsOnThePlayerFollowsTheModelThatShows) {
  vq::World world;
  vq::SceneObject& player = world.create("player");
  vq::SceneObject* models[2];
  int i = 0;
  for (const char* look : {"nvchinh", "nvgirl"}) {
    vq::SceneObject& model = world.create(look, &player);
    model.setLocalPosition({0.0f, -1.0f, 0.0f});
    model.add<vq::Animator>().addBool("bay");
    addCharacterLook(model, look);
    // A board holder under the feet with the three boards.
    vq::SceneObject& boards = world.create("vantranform", &world.create("van", &model));
    for (const char* board : {"vanchinh", "vantron", "vancamap"}) world.create(board, &boards);
    models[i++] = &model;
  }
  models[1]->setActive(false);
  vq::SceneObject& jetpack = world.create("baycao", &player);
  jetpack.setLocalPosition({0.0f, 0.15f, -0.3f});
  // A sneaker hung a little off the foot, turned as the leg was at the time.
  vq::SceneObject& foot = *models[0]->findChild("figure/hips/legL/shin/foot");
  vq::SceneObject& point = world.create("footpoint", &foot);
  point.setLocalPosition({-0.1f, 0.0f, 0.0f});
  vq::SceneObject& sneaker = world.create("giayleft", &point);
  sneaker.setLocalPosition({0.13f, 0.02f, 0.0f});
  sneaker.setLocalEulerAngles({40.0f, 0.0f, 0.0f});
  addEquipmentLooks(player);
  models[0]->get<vq::Animator>()->setBool("bay", true);
  for (int f = 0; f < 30; ++f) world.frame(1 / 60.0f);

  const vq::SceneObject* pack = jetpack.findChild("onback");
  ASSERT_NE(pack, nullptr);
  const auto distance = [&](const vq::SceneObject& model) {
    return glm::length(pack->position() - model.findChild("figure/hips/torso/back")->position());
  };
  EXPECT_LT(distance(*models[0]), 1e-4f);
  const vq::SceneObject& shoe = *sneaker.findChild("onfoot");
  EXPECT_LT(glm::length(shoe.position() - foot.position()), 1e-4f);
  EXPECT_GT(glm::dot(shoe.rotation() * vq::kUp, foot.rotation() * vq::kUp), 0.9999f);
  // Leaning into the flight, the pack leans with the back.
  EXPECT_GT(glm::dot(pack->rotation() * vq::kUp, vq::kForward), 0.3f);
  models[0]->setActive(false);
  models[1]->setActive(true);
  world.frame(1 / 60.0f);
  EXPECT_LT(distance(*models[1]), 1e-4f);

  // The scene's boards take the place of the figure's own.
  for (vq::SceneObject* model : models) {
    EXPECT_EQ(model->findChild("board"), nullptr);
    for (const char* board : {"vanchinh", "vantron", "vancamap"})
      EXPECT_GE(meshCount(*model->findChild(std::string("van/vantranform/") + board)), 2) << board;
  }
  EXPECT_NE(makeupOf(*models[0]->findChild("van/vantranform/vantron")),
            makeupOf(*models[0]->findChild("van/vantranform/vancamap")));
}

TEST(EquipmentLooks, TheFlashBurstsEachTimeItIsShown) {
  vq::World world;
  vq::SceneObject& flash = world.create("itemeffct");
  addEquipmentLook(flash);
  vq::SceneObject* burst = flash.findChild("burst");
  ASSERT_NE(burst, nullptr);
  flash.setActive(false);
  world.frame(1 / 60.0f);

  flash.setActive(true);
  world.frame(1 / 60.0f);
  const float start = burst->localScale().x;
  for (float t = 0; t < PickupFlash::kSeconds * 0.5f; t += 1 / 60.0f) world.frame(1 / 60.0f);
  const float middle = burst->localScale().x;
  for (float t = 0; t < PickupFlash::kSeconds; t += 1 / 60.0f) world.frame(1 / 60.0f);
  const float end = burst->localScale().x;
  EXPECT_LT(start, middle);
  EXPECT_LT(middle, end);
  world.frame(1 / 60.0f);
  EXPECT_EQ(burst->localScale().x, end) << "the burst goes on after its time";

  flash.setActive(false);
  world.frame(1 / 60.0f);
  flash.setActive(true);
  world.frame(1 / 60.0f);
  EXPECT_NEAR(burst->localScale().x, start, 1e-4f);
}

TEST(EquipmentLooks, TheJetpacksFlameFlickers) {
  vq::World world;
  vq::SceneObject& jetpack = world.create("baycao");
  addEquipmentLook(jetpack);
  vq::SceneObject* tongue = jetpack.findChild("onback/pack/flame/nozzle/tongue");
  ASSERT_NE(tongue, nullptr);
  float shortest = 10.0f, longest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    world.frame(1 / 60.0f);
    shortest = std::min(shortest, tongue->localScale().y);
    longest = std::max(longest, tongue->localScale().y);
  }
  EXPECT_LT(shortest, 0.9f);
  EXPECT_GT(longest, 1.1f);
  EXPECT_LT(longest, 1.3f);
}

TEST(TrainLook, AMovingTrainsFrontIsLitAndThrowsLightAhead) {
  vq::World world;
  vq::SceneObject& body = world.create("tauchetdi");
  addMovingTrainLook(body, -4.0f, -1.6f);
  int lamps = 0, ahead = 0;
  forEachMesh(body, [&](const vq::MeshRenderer& mesh) {
    if (mesh.offset.z > -4.0f) return;
    const float glow = glm::length(mesh.material.emissive);
    if (mesh.offset.y > -1.5f && glow > 0.5f) ++lamps;
    if (mesh.offset.y <= -1.5f && glow > 0.0f) ++ahead;
  });
  EXPECT_GE(lamps, 3);
  EXPECT_GE(ahead, 1);
}

TEST(TrainLook, TheHornBlowsAsTheTrainStartsToDrive) {
  vq::World world;
  vq::SceneObject& anchor = world.create("makeemtyshipdiemuving");
  vq::SceneObject& body = world.create("tauchetdi", &anchor);
  addMovingTrainLook(body);
  const vq::AudioSource* horn = body.get<vq::AudioSource>();
  ASSERT_NE(horn, nullptr);
  const auto frames = [&](int n, float step) {
    for (int i = 0; i < n; ++i) {
      body.translate({0.0f, 0.0f, -step});
      world.frame(1 / 60.0f);
    }
  };
  frames(10, 0.0f);
  EXPECT_EQ(horn->plays(), 0) << "a train at rest";
  frames(60, 10.0f / 60.0f);
  EXPECT_EQ(horn->plays(), 1) << "once as it starts, not on every frame it drives";
  // Put back on its anchor: a long step back, then at rest.
  body.setLocalPosition(vq::Vec3(0.0f));
  frames(10, 0.0f);
  EXPECT_EQ(horn->plays(), 1);
  frames(5, 10.0f / 60.0f);
  EXPECT_EQ(horn->plays(), 2) << "the next time it drives";
}

// The travelling volume's sparkle at a coin glints once and hides; moved on to the next
// coin while it shines, it glints again from there.
TEST(LaneSparkle, GlintsOnceWhereItIsShownAndHides) {
  constexpr float kFrame = 1 / 60.0f;
  vq::World world;
  vq::SceneObject& sparkle = world.create("bum");
  addLaneSparkle(sparkle);
  sparkle.setActive(false);
  world.frame(kFrame);
  const auto framesFor = [&world](float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world.frame(kFrame);
  };
  const vq::SceneObject* star = sparkle.findChild("star");
  ASSERT_NE(star, nullptr);

  // As the volume shows it: shown, then put on the coin.
  sparkle.setActive(true);
  sparkle.setPosition({2.5f, 0.5f, 40.0f});
  framesFor(LaneSparkle::kSeconds * 0.3f);
  EXPECT_GT(star->localScale().x, 0.5f) << "open";
  framesFor(LaneSparkle::kSeconds * 0.5f);
  sparkle.setPosition({2.5f, 0.5f, 42.0f});  // the next coin of the row
  framesFor(LaneSparkle::kSeconds * 0.5f);
  EXPECT_TRUE(sparkle.activeSelf()) << "glinting again at the next coin";
  framesFor(LaneSparkle::kSeconds * 0.6f);
  EXPECT_FALSE(sparkle.activeSelf()) << "hidden once its glint is over";
}

}  // namespace
