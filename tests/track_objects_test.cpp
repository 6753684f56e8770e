// The obstacle templates under the physics system: what a runner shaped like the
// character touches first when it meets each one standing, rolling, jumping or changing
// lane, and which of these get it past untouched.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "core/Physics.h"
#include "core/World.h"
#include "scene/track.h"
#include "support/PhysicsWorld.h"
#include "track/Makesupway.h"

namespace {

// The tags of what the runner touched, apart from the ground: all of them, and those of
// the first physics step that touched anything.
struct Touches : vq::ComponentOf<Touches> {
  int64_t firstStep = -1;
  std::set<std::string> first, all;
  void onContactBegin(const vq::Contact& c) override {
    if (c.other->name() == "ground") return;
    all.insert(c.other->tag());
    const int64_t now = world().time().physicsStepCount();
    if (firstStep >= 0 && now != firstStep) return;
    firstStep = now;
    first.insert(c.other->tag());
  }
};

std::string listed(const std::set<std::string>& tags) {
  std::string out;
  for (const std::string& t : tags) out += (out.empty() ? "" : " ") + t;
  return out.empty() ? "nothing" : out;
}

enum class Way { stand, roll, jump, roof, side };

struct Case {
  const char* kind;
  float x, y;  // where the builder puts it
  Way way;
  float laneX;           // the runner's lane; for a lane change, where it starts
  const char* firstTag;  // "" when the runner gets past untouched
  float alongside = 0;   // a lane change happens this far beyond the obstacle's origin
};

constexpr float kObstacleZ = 30.0f;
constexpr float kRunSpeed = 16.0f;

const Case kCases[] = {
    // Standing trains: deadly from the front, a bump from the side, a roof to run on.
    {"makeemtyshipdie1", 0, 1.6f, Way::stand, 0, "die"},
    {"makeemtyshipdie2", 0, 1.6f, Way::roll, 0, "die"},
    {"makeemtyshipdie1", 0, 1.6f, Way::side, -2.5f, "ship"},
    {"makeemtyshipdie2", 0, 1.6f, Way::roof, 0, "headship"},
    {"makeemtyshipdie1", 0, 1.6f, Way::jump, 0, "die"},
    {"makeemtyshipdiemuving", 0, 1.6f, Way::stand, 0, "die"},
    {"makeemtyshipdiemuving", 0, 1.6f, Way::side, 2.5f, "ship"},
    // The ramp carries the character up; its high end bumps from the side.
    {"makeemtyship", 0, 0.6f, Way::stand, 0, "upcamera"},
    {"makeemtyship", 0, 0.6f, Way::side, -2.5f, "ship", 2.5f},
    // Low barrier: jump it. High barrier: roll under or jump it. Higher: roll under.
    {"makeembars_smore", 0, 0.5f, Way::stand, 0, "die"},
    {"makeembars_smore", 0, 0.5f, Way::roll, 0, "die"},
    {"makeembars_smore", 0, 0.5f, Way::jump, 0, ""},
    {"makeembars_big", 0, 1.4f, Way::stand, 0, "die"},
    {"makeembars_big", 0, 1.4f, Way::roll, 0, ""},
    {"makeembars_big", 0, 1.4f, Way::jump, 0, ""},
    {"makeembars_biger", 0, 2.0f, Way::stand, 0, "die"},
    {"makeembars_biger", 0, 2.0f, Way::roll, 0, ""},
    {"makeembars_biger", 0, 2.0f, Way::jump, 0, "die"},
    {"makeembars_biger", 0, 2.0f, Way::side, 2.5f, "thanhchan"},
    // Poles stand between lanes: they only stop a lane change.
    {"powerpoles", 1.25f, 2.0f, Way::stand, 0, ""},
    {"powerpoles", 1.25f, 2.0f, Way::stand, 2.5f, ""},
    {"powerpoles", 1.25f, 2.0f, Way::side, 0, "thanhchan"},
    // Bridges: run under in any open lane; piers between the lanes.
    {"makeembridge", 0, 2.4f, Way::stand, -2.5f, ""},
    {"makeembridge", 0, 2.4f, Way::jump, 0, ""},
    {"makeembridge", 0, 2.4f, Way::stand, 2.5f, ""},
    {"makeembridge", 0, 2.4f, Way::side, 0, "cau"},
    {"makeembridgeleft", 0, 2.4f, Way::stand, -2.5f, "die"},
    {"makeembridgeleft", 0, 2.4f, Way::stand, 0, ""},
    {"makeembridgeleft", 0, 2.4f, Way::stand, 2.5f, ""},
    {"makeembridgerigh", 0, 2.4f, Way::stand, 2.5f, "die"},
    {"makeembridgerigh", 0, 2.4f, Way::stand, -2.5f, ""},
};

const char* wayName(Way w) {
  switch (w) {
    case Way::stand:
      return "standing";
    case Way::roll:
      return "rolling";
    case Way::jump:
      return "jumping";
    case Way::roof:
      return "on the roof";
    case Way::side:
      return "changing lane";
  }
  return "";
}

const vq::SceneObject* templateNamed(const Makesupway& b, std::string_view name) {
  for (const vq::ObjectRef* t : {&b.makeemtyshipdie1, &b.makeemtyshipdie2, &b.makeemtyship, &b.makeemtyshipdiemuving,
                                 &b.makeembars_smore, &b.makeembars_big, &b.makeembars_biger, &b.powerpoles,
                                 &b.makeembridge, &b.makeembridgeleft, &b.makeembridgerigh})
    if ((*t)->name() == name) return t->get();
  return nullptr;
}

TEST(TrackObjects, EachObstacleStopsOrLetsPassAsItsShapeSays) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.kind) + ", " + wayName(c.way) + " from x " + std::to_string(c.laneX));
    testsupport::PhysicsWorld w;
    w.physics.setGravity({0.0f, -40.0f, 0.0f});
    // The builder only holds the templates here; it never starts.
    vq::SceneObject& holder = w.world.create("holder");
    holder.setActive(false);
    Makesupway& builder = holder.add<Makesupway>();
    addObstacleTemplates(w.world, builder);
    const vq::SceneObject* original = templateNamed(builder, c.kind);
    ASSERT_NE(original, nullptr);
    w.world.instantiate(*original, {c.x, c.y, kObstacleZ}, vq::Quat(1, 0, 0, 0));
    for (const float z : {10.0f, 30.0f, 50.0f}) testsupport::addGroundBox(w.world, 0.0f, {12.0f, 1.0f, 20.0f}, z);

    // The character's capsule, standing or rolling; its object rests 0.965 above its feet.
    const bool low = c.way == Way::roll;
    const float startZ = c.way == Way::side ? kObstacleZ + c.alongside : c.way == Way::roof ? kObstacleZ - 3.0f : 10.0f;
    const float feet = c.way == Way::roof ? 3.2f : 0.0f;
    vq::SceneObject& runner = w.world.create("player");
    runner.setPosition({c.laneX, feet + (low ? 0.95f : 0.965f), startZ});
    auto& body = runner.add<vq::RigidBody>();
    auto& capsule = runner.add<vq::CapsuleCollider>();
    capsule.setCenter({0.0f, low ? -0.45f : -0.08f, 0.0f});
    capsule.setShape(0.46f, low ? 1.0f : 1.77f);
    Touches& touches = runner.add<Touches>();
    w.frames(10);

    if (c.way == Way::roof) {
      // Standing on it, then running to its far end.
      while (runner.position().z < kObstacleZ + 3.5f) {
        runner.translate({0.0f, 0.0f, kRunSpeed / 60.0f});
        w.frames(1);
      }
      EXPECT_EQ(listed(touches.all), c.firstTag);
      EXPECT_NEAR(runner.position().y, 3.2f + 0.965f, 0.05f);
      continue;
    }
    ASSERT_TRUE(touches.all.empty()) << "touching " << listed(touches.all) << " before it moved";
    if (c.way == Way::side) {
      body.setVelocity({c.x < c.laneX ? -15.0f : 15.0f, 0.0f, 0.0f});
      w.frames(20);
    } else {
      // A jump of 15 up under gravity 40 peaks after 0.375 s, 6 units further on.
      const float takeOff = kObstacleZ - kRunSpeed * 0.375f;
      bool jumped = c.way != Way::jump;
      while (runner.position().z < kObstacleZ + 12.0f && touches.all.empty()) {
        if (!jumped && runner.position().z >= takeOff) {
          body.setVelocity({0.0f, 15.0f, 0.0f});
          jumped = true;
        }
        runner.translate({0.0f, 0.0f, kRunSpeed / 60.0f});
        w.frames(1);
      }
    }
    if (*c.firstTag) {
      EXPECT_EQ(touches.first.count(c.firstTag), 1u) << "first touched: " << listed(touches.first);
    } else {
      EXPECT_TRUE(touches.all.empty()) << "touched " << listed(touches.all);
    }
  }
}

}  // namespace

namespace {

// The character's own handling of the ramp: no gravity while it touches "upcamera".
struct RampRider : vq::ComponentOf<RampRider> {
  void onContactBegin(const vq::Contact& c) override {
    if (c.other->hasTag("upcamera")) object().get<vq::RigidBody>()->useGravity = false;
  }
  void onContactEnd(const vq::Contact& c) override {
    if (c.other->hasTag("upcamera")) object().get<vq::RigidBody>()->useGravity = true;
  }
};

TEST(TrackObjects, RampCarriesTheRunnerOntoTheRoofBehindIt) {
  // At the run's speed, and faster.
  for (const float speed : {kRunSpeed, 20.0f}) {
    SCOPED_TRACE("at " + std::to_string(speed));
    testsupport::PhysicsWorld w;
    w.physics.setGravity({0.0f, -40.0f, 0.0f});
    vq::SceneObject& holder = w.world.create("holder");
    holder.setActive(false);
    Makesupway& builder = holder.add<Makesupway>();
    addObstacleTemplates(w.world, builder);
    w.world.instantiate(*builder.makeemtyship.get(), {0.0f, 0.6f, kObstacleZ}, vq::Quat(1, 0, 0, 0));
    w.world.instantiate(*builder.makeemtyshipdie1.get(), {0.0f, 1.6f, kObstacleZ + 8.0f}, vq::Quat(1, 0, 0, 0));
    for (const float z : {10.0f, 30.0f, 50.0f}) testsupport::addGroundBox(w.world, 0.0f, {12.0f, 1.0f, 20.0f}, z);
    vq::SceneObject& runner = w.world.create("player");
    runner.setPosition({0.0f, 0.965f, 10.0f});
    runner.add<vq::RigidBody>();
    auto& capsule = runner.add<vq::CapsuleCollider>();
    capsule.setCenter({0.0f, -0.08f, 0.0f});
    capsule.setShape(0.46f, 1.77f);
    Touches& touches = runner.add<Touches>();
    runner.add<RampRider>();
    w.frames(10);

    for (int frame = 0; frame < 200 && runner.position().z < kObstacleZ + 10.0f; ++frame) {
      runner.translate({0.0f, 0.0f, speed / 60.0f});
      w.frames(1);
    }
    EXPECT_GE(runner.position().z, kObstacleZ + 10.0f);
    EXPECT_NEAR(runner.position().y, 3.2f + 0.965f, 0.1f);
    EXPECT_EQ(listed(touches.all), "headship upcamera");
  }
}

}  // namespace
