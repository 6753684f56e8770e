// The character's figure follows its Animator: the run cycle swings the legs, a roll
// turns the figure over, the board shows only while riding, and a copied character
// moves its own joints.
#include <gtest/gtest.h>

#include <string>

#include "core/Animator.h"
#include "core/World.h"
#include "scene/looks/CharacterFigure.h"
#include "scene/looks/Looks.h"

namespace {

class Figure : public ::testing::Test {
 protected:
  Figure() {
    model = &world.create("nvchinh", &world.create("player"));
    animator = &model->add<vq::Animator>();
    for (const char* p : {"play", "jump", "nam", "die", "van", "muvinftoright"}) animator->addBool(p);
    addCharacterLook(*model, "nvchinh");
  }
  void run(float seconds) {
    for (float t = 0; t < seconds; t += 1 / 60.0f) world.frame(1 / 60.0f);
  }
  float pitch(const char* joint) const {
    float x = model->findChild(joint)->localEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
  }

  vq::World world;
  vq::SceneObject* model = nullptr;
  vq::Animator* animator = nullptr;
};

TEST_F(Figure, RunningSwingsTheLegsInTurn) {
  run(0.5f);
  EXPECT_NEAR(pitch("figure/hips/legL"), 0.0f, 1.0f);
  animator->setBool("play", true);
  float lowest = 0, highest = 0;
  for (int i = 0; i < 60; ++i) {
    run(1 / 60.0f);
    lowest = std::min(lowest, pitch("figure/hips/legL"));
    highest = std::max(highest, pitch("figure/hips/legL"));
    EXPECT_NEAR(pitch("figure/hips/legL"), -pitch("figure/hips/legR"), 1.0f);
  }
  EXPECT_LT(lowest, -30.0f);
  EXPECT_GT(highest, 30.0f);
}

TEST_F(Figure, PosesFollowTheParameters) {
  // Where the joint's own axis points once the pose has settled, in the model's frame.
  struct Case {
    const char* parameter;
    const char* joint;
    vq::Vec3 axis, towards;
  };
  const vq::Vec3 down{0, -1, 0};
  const Case cases[] = {{"jump", "figure/hips/legL", down, glm::normalize(vq::Vec3(0, -0.5f, 0.85f))},
                        {"nam", "figure/hips/legL", down, glm::normalize(vq::Vec3(0, 0.35f, 0.95f))},
                        {"die", "figure", vq::kUp, {0, 0, -1}}};
  for (const Case& c : cases) {
    animator->setBool(c.parameter, true);
    run(1.0f);
    vq::Quat turn{1, 0, 0, 0};
    for (const vq::SceneObject* o = model->findChild(c.joint); o != model; o = o->parent())
      turn = o->localRotation() * turn;
    EXPECT_GT(glm::dot(turn * c.axis, c.towards), 0.95f) << c.parameter;
    animator->setBool(c.parameter, false);
  }
  // Stepping to the right leans the figure that way.
  animator->setBool("muvinftoright", true);
  run(0.5f);
  const vq::Vec3 up = model->findChild("figure")->localRotation() * vq::kUp;
  EXPECT_GT(up.x, 0.15f);
}

TEST_F(Figure, HandsGoWhereTheirWeightsPullThem) {
  // Where the right and the left fist point from the shoulder, in the model's frame.
  const auto pointing = [&](const char* arm) {
    vq::Quat turn{1, 0, 0, 0};
    for (const vq::SceneObject* o = model->findChild(std::string(arm) + "/forearm"); o != model; o = o->parent())
      turn = o->localRotation() * turn;
    return turn * vq::Vec3(0, -1, 0);
  };
  const auto hold = [&](float right, float left) {
    animator->setHandTarget(vq::Animator::Hand::Right, {right, vq::Vec3(0.0f)});
    animator->setHandTarget(vq::Animator::Hand::Left, {left, vq::Vec3(0.0f)});
    run(1.0f);
  };
  hold(0.0f, 0.0f);
  EXPECT_LT(pointing("figure/hips/torso/armR").y, -0.8f);
  // The magnet: the right fist out in front, the left arm as it was.
  hold(1.0f, 0.0f);
  EXPECT_GT(pointing("figure/hips/torso/armR").z, 0.9f);
  EXPECT_LT(pointing("figure/hips/torso/armL").y, -0.8f);
  // The jetpack's straps: both fists up at the chest.
  hold(1.0f, 1.0f);
  for (const char* arm : {"figure/hips/torso/armL", "figure/hips/torso/armR"}) EXPECT_GT(pointing(arm).y, 0.3f) << arm;
}

TEST_F(Figure, ARollTurnsTheFigureOverOnce) {
  animator->setBool("nam", true);
  run(0.1f);
  const vq::Vec3 up = model->findChild("figure")->localRotation() * vq::kUp;
  EXPECT_GT(up.z, 0.3f);  // going over forwards
  run(1.0f);
  EXPECT_GT((model->findChild("figure")->localRotation() * vq::kUp).y, 0.99f);
}

TEST_F(Figure, TheBoardShowsWhileRiding) {
  vq::SceneObject* board = model->findChild("board");
  run(0.1f);
  EXPECT_FALSE(board->activeSelf());
  animator->setBool("van", true);
  run(0.1f);
  EXPECT_TRUE(board->activeSelf());
  animator->setBool("die", true);
  run(0.1f);
  EXPECT_FALSE(board->activeSelf());
}

TEST_F(Figure, ACopyMovesItsOwnJoints) {
  vq::SceneObject& original = world.createTemplate("nvgirl");
  original.add<vq::Animator>().addBool("play", true);
  addCharacterLook(original, "nvgirl");
  vq::SceneObject& copy = world.instantiate(original, {2.5f, 0.0f, 0.0f}, vq::Quat(1, 0, 0, 0));
  run(0.3f);
  EXPECT_GT(std::abs(copy.findChild("figure/hips/legL")->localEulerAngles().x - 0.0f), 1.0f);
  EXPECT_NEAR(original.findChild("figure/hips/legL")->localEulerAngles().x, 0.0f, 1e-4f);
}

}  // namespace
