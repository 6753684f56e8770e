/*
 * Runs small scenes through the physics and checks what bodies do and what their contact logs
 * hear. A test builds a PhysicsWorld, usually with a ground box and a capsule runner, moves things
 * by velocity or by setting positions, runs frames and reads the ContactLog counters. The counters
 * add up from the start of the scene, so a test compares totals or takes the difference around a
 * frame. Frames and physics steps differ: 60 frames hold 50 steps of 0.02 s, so one frame may hold
 * no step, while two hold at least one; that is why changes are followed by two frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/Physics.h"
#include "core/World.h"
#include "support/PhysicsWorld.h"

namespace {

using testsupport::addGroundBox;
using testsupport::ContactLog;
using testsupport::PhysicsWorld;

// A runner like the game's character: capsule 1.77 tall, radius 0.46, resting on ground
// whose top is at y 0 when its object is at y 0.965.
struct Runner {
  // The pointers lead to objects the world owns, so a Runner must not be used after its world is
  // gone.
  vq::SceneObject* object;
  vq::RigidBody* body;
  vq::CapsuleCollider* capsule;
  ContactLog* log;
};

Runner addRunner(vq::World& world, vq::Vec3 at = {0, 0.965f, 0}) {
  vq::SceneObject& o = world.create("runner");
  o.setPosition(at);
  Runner r{&o, &o.add<vq::RigidBody>(), &o.add<vq::CapsuleCollider>(), &o.add<ContactLog>()};
  r.capsule->setCenter({0, -0.08f, 0});
  // The height includes the round ends: the lowest point is 0.965 - 0.08 - 1.77 / 2 = 0, just
  // touching the ground.
  r.capsule->setShape(0.46f, 1.77f);
  return r;
}

TEST(PhysicsContacts, StandingOnTheGroundBeginsOnceThenStays) {
  PhysicsWorld w;
  vq::SceneObject& ground = addGroundBox(w.world, 0, {12, 1, 20});
  ContactLog& groundLog = ground.add<ContactLog>();
  Runner r = addRunner(w.world);
  w.frames(1800);
  EXPECT_EQ(r.log->begins, 1);
  EXPECT_EQ(r.log->ends, 0);
  // The first step with the ground reports a begin and each later one a stay, so begins and stays
  // together equal the steps.
  EXPECT_EQ(r.log->stays, w.world.time().physicsStepCount() - 1);
  EXPECT_EQ(groundLog.begins, 1) << "the other side hears of it too";
  EXPECT_EQ(groundLog.ends, 0);
  EXPECT_NEAR(r.object->position().y, 0.965f, 0.02f);
  // Gravity pulls at every step, so an exact 0 means the ground's answer cancels it fully and
  // leaves no small remainder.
  EXPECT_EQ(r.body->velocity(), vq::Vec3(0)) << "a body at rest reads exactly 0";
  EXPECT_EQ(r.log->lastBegin.other, &ground);
  EXPECT_NEAR(r.log->lastBegin.normal.y, 1.0f, 1e-3f) << "from the ground towards the runner";
}

// The game moves its character forward by translation every frame; the ground it runs on
// follows it, or is laid in tiles. Either way it never loses the ground for a step.
TEST(PhysicsContacts, RunningByTranslationKeepsTheGround) {
  struct Case {
    const char* name;
    bool tiles;
  };
  for (const Case& c : {Case{"following ground", false}, Case{"20 m tiles", true}}) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    std::vector<ContactLog*> tiles;
    vq::SceneObject* follower = nullptr;
    if (c.tiles) {
      // Tile i covers z from 20i - 10 to 20i + 10, edge to edge, so the last of the 30 ends at
      // 590, beyond the run of about 480.
      for (int i = 0; i < 30; ++i) tiles.push_back(&addGroundBox(w.world, 0, {12, 1, 20}, 20.0f * i).add<ContactLog>());
    } else {
      follower = &addGroundBox(w.world, 0, {12, 1, 20});
      tiles.push_back(&follower->add<ContactLog>());
    }
    Runner r = addRunner(w.world);
    // Lets the runner settle first, so that the begin of the first contact is over before steps
    // are counted.
    w.frames(30);
    int stepsWithoutGround = 0;
    for (int frame = 0; frame < 1800; ++frame) {
      // 16 units a second at 60 frames a second; 1800 frames make 480 units.
      r.object->translate({0, 0, 16.0f / 60.0f});
      // The box is 1 thick, so its centre at -0.5 keeps the top at y 0.
      if (follower) follower->setPosition({0, -0.5f, r.object->position().z});
      const int64_t before = w.world.time().physicsStepCount();
      const int begins = r.log->begins, stays = r.log->stays;
      w.frames(1);
      const int64_t steps = w.world.time().physicsStepCount() - before;
      // A step on the ground gives at least one begin or stay. A frame without a step compares 0
      // with 0 and is not counted; at a seam two tiles may report in one step, which is why the
      // test is for fewer and not for unequal.
      if ((r.log->begins - begins) + (r.log->stays - stays) < steps) stepsWithoutGround++;
    }
    EXPECT_EQ(stepsWithoutGround, 0);
    EXPECT_GT(r.object->position().z, 470.0f);
    EXPECT_NEAR(r.object->position().y, 0.965f, 0.02f);
    if (c.tiles) {
      EXPECT_EQ(r.log->begins, r.log->ends + 1) << "one begin per tile, all ended but the last";
      // Tiles 1 to 22 end at z 450, so the runner has left them well behind by the end of its run.
      for (size_t i = 1; i + 1 < 24; ++i) EXPECT_EQ(tiles[i]->begins, 1) << "tile " << i;
    } else {
      EXPECT_EQ(r.log->begins, 1);
      EXPECT_EQ(r.log->ends, 0);
    }
  }
}

TEST(PhysicsScenery, MovedSceneryIsMetWhereItNowIs) {
  PhysicsWorld w;
  addGroundBox(w.world, 0, {12, 1, 20});
  Runner r = addRunner(w.world);
  vq::SceneObject& obstacle = w.world.create("obstacle");
  obstacle.setTag("ship");
  obstacle.setPosition({0, 1, 500});
  obstacle.add<vq::BoxCollider>().setSize({2, 2, 2});
  w.frames(10);
  ASSERT_EQ(r.log->begun, (std::vector<std::string>{"ground"}));
  // Recycled ahead of the runner, as the track builder does with its obstacles.
  obstacle.setPosition({0, 1, 1.2f});
  w.frames(2);
  EXPECT_EQ(r.log->begun, (std::vector<std::string>{"ground", "obstacle"}));
  obstacle.setPosition({0, 1, 600});
  w.frames(2);
  // The ground is still under the runner, so the one end belongs to the obstacle.
  EXPECT_EQ(r.log->ends, 1);
}

// Scenery moves in the world whenever it or an ancestor does; a box that grows is met too.
TEST(PhysicsScenery, SceneryMovedAnyWayIsMetWhereItNowIs) {
  struct Case {
    const char* name;
    // Builds the obstacle out of reach and returns what brings it onto the runner.
    std::function<std::function<void()>(vq::World&, vq::SceneObject& obstacle)> build;
  };
  const Case cases[] = {
      {"its parent moves",
       [](vq::World& world, vq::SceneObject& obstacle) {
         vq::SceneObject& segment = world.create("segment");
         segment.setPosition({0, 0, 500});
         obstacle.setParent(&segment, false);
         obstacle.setLocalPosition({0, 1, 0});
         // The function is called after build has returned. That works because the captured
         // reference stands for the object itself, which the world keeps.
         return std::function<void()>([&segment] { segment.setPosition({0, 0, 1.2f}); });
       }},
      {"its grandparent moves",
       [](vq::World& world, vq::SceneObject& obstacle) {
         vq::SceneObject& slot = world.create("slot");
         vq::SceneObject& segment = world.create("segment", &slot);
         slot.setPosition({0, 0, -300});
         obstacle.setParent(&segment, false);
         obstacle.setLocalPosition({0, 1, 0});
         // -300 + 301.2 = 1.2, the same place as in the case before, reached through two levels of
         // parents.
         return std::function<void()>([&slot] { slot.translate({0, 0, 301.2f}); });
       }},
      {"it gets a parent near the runner",
       [](vq::World& world, vq::SceneObject& obstacle) {
         vq::SceneObject& far = world.create("far");
         vq::SceneObject& near = world.create("near");
         far.setPosition({0, 1, 500});
         near.setPosition({0, 1, 1.2f});
         // With false the obstacle keeps its local position, here 0, and so stands where its
         // parent is: at z 500 now, at 1.2 under the other parent.
         obstacle.setParent(&far, false);
         return std::function<void()>([&near, &obstacle] { obstacle.setParent(&near, false); });
       }},
      {"its parent stretches it",
       [](vq::World& world, vq::SceneObject& obstacle) {
         vq::SceneObject& segment = world.create("segment");
         segment.setPosition({0, 1, 2});
         obstacle.setParent(&segment, false);
         obstacle.get<vq::BoxCollider>()->setSize({2, 2, 0.2f});
         // A depth of 0.2 times 16 is 3.2, so the box around z 2 reaches from 0.4 to 3.6 and just
         // touches the capsule, which ends at 0.46. Its centre does not move; the scale alone must
         // bring the contact.
         return std::function<void()>([&segment] { segment.setLocalScale({1, 1, 16}); });
       }},
      {"it grows",
       [](vq::World&, vq::SceneObject& obstacle) {
         obstacle.setPosition({0, 1, 2});
         auto* box = obstacle.get<vq::BoxCollider>();
         box->setSize({2, 2, 0.2f});
         // The same final extent as in the stretched case, from z 0.4 to 3.6, but by the
         // collider's own size.
         return std::function<void()>([box] { box->setSize({2, 2, 3.2f}); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    addGroundBox(w.world, 0, {12, 1, 20});
    Runner r = addRunner(w.world);
    vq::SceneObject& obstacle = w.world.create("obstacle");
    obstacle.add<vq::BoxCollider>().setSize({2, 2, 2});
    // The obstacle was created at the origin, right on the runner. No frame runs before build has
    // moved it away, so that place is never met.
    const std::function<void()> bringNear = c.build(w.world, obstacle);
    w.frames(10);
    ASSERT_EQ(r.log->begun, (std::vector<std::string>{"ground"}));
    bringNear();
    w.frames(2);
    EXPECT_EQ(r.log->begun, (std::vector<std::string>{"ground", "obstacle"}));
  }
}

// The track builder's way: every obstacle the runner has passed goes hundreds of units
// ahead at once, on its own or with the segment it belongs to, while far ones wait parked.
// Each one is met again on every pass.
TEST(PhysicsScenery, ObstaclesRecycledFarAheadAreMetOnEveryPass) {
  struct Case {
    const char* name;
    bool bySegment;
  };
  for (const Case& c : {Case{"moved themselves", false}, Case{"moved with their segment", true}}) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    Runner r = addRunner(w.world, {0, 1, 0});
    // Without mass or gravity the runner needs no ground and flies through the obstacles at a
    // constant speed, so each pass gives one begin and one end.
    r.body->mass = 0;
    r.body->useGravity = false;
    constexpr int kObstacles = 30;
    // 30 obstacles 10 apart make a ring of 300. Moving one by the whole ring puts it 10 beyond the
    // last, so the spacing never changes.
    constexpr float kSpacing = 10, kRing = kObstacles * kSpacing;
    std::vector<vq::SceneObject*> movers;
    for (int i = 0; i < kObstacles; ++i) {
      const float z = 8 + kSpacing * static_cast<float>(i);
      vq::SceneObject& obstacle = w.world.create("obstacle");
      obstacle.add<vq::BoxCollider>().setSize({2, 2, 0.5f});
      if (c.bySegment) {
        vq::SceneObject& segment = w.world.create("segment");
        segment.setPosition({0, 0, z});
        obstacle.setParent(&segment, false);
        obstacle.setLocalPosition({0, 1, 0});
        movers.push_back(&segment);
      } else {
        obstacle.setPosition({0, 1, z});
        movers.push_back(&obstacle);
      }
    }
    for (int i = 0; i < 10; ++i) {
      vq::SceneObject& parked = w.world.create("parked");
      // Far outside the 960 units the runner covers, these must never be reported, however often
      // the others move.
      parked.setPosition({0, 1, 1e5f + 10.0f * static_cast<float>(i)});
      parked.add<vq::BoxCollider>().setSize({2, 2, 2});
    }
    r.body->setVelocity({0, 0, 16});
    int passed = 0;
    for (int frame = 0; frame < 3600; ++frame) {
      w.frames(1);
      for (vq::SceneObject* m : movers)
        if (m->position().z < r.object->position().z - 5) {
          m->translate({0, 0, kRing});
          passed++;
        }
    }
    // Those the runner has gone through but that are not behind it enough to go yet.
    const auto gone = std::count_if(movers.begin(), movers.end(), [&](const vq::SceneObject* m) {
      // Beyond 1.5 the contact has surely ended: 0.71 plus one step of 16 * 0.02 = 0.32 is about
      // 1.03.
      return m->position().z < r.object->position().z - 1.5f;
    });
    EXPECT_GT(passed, 80);
    EXPECT_EQ(r.log->begins, passed + gone);
    EXPECT_EQ(r.log->ends, passed + gone);
    EXPECT_EQ(std::count(r.log->begun.begin(), r.log->begun.end(), "parked"), 0);
  }
}

TEST(PhysicsTriggers, EnterStayAndExitOnceWithoutBlocking) {
  PhysicsWorld w;
  addGroundBox(w.world, 0, {12, 1, 40});
  Runner r = addRunner(w.world);
  // A child trigger of the runner, as the character's pick-up volume.
  vq::SceneObject& pickup = w.world.create("pickup", r.object);
  pickup.add<vq::BoxCollider>().setSize({1.4f, 1.9f, 1.4f});
  // The coin below is a trigger as well, and the two must still hear each other. So the coin
  // counts the capsule and the pick-up volume, while the runner counts the coin once.
  pickup.get<vq::BoxCollider>()->setTrigger(true);
  ContactLog& pickupLog = pickup.add<ContactLog>();
  vq::SceneObject& coin = w.world.create("coin");
  coin.setPosition({0, 0.5f, 3});
  auto& sphere = coin.add<vq::SphereCollider>();
  sphere.setTrigger(true);
  ContactLog& coinLog = coin.add<ContactLog>();
  w.frames(5);
  r.body->setVelocity({0, 0, 6});
  // Two seconds at 6 units a second, far enough to enter the coin at z 3 and to leave it again.
  w.frames(120);
  EXPECT_GT(r.object->position().z, 9.0f) << "a trigger never blocks";
  EXPECT_EQ(r.log->enters, 1) << "capsule and pick-up volume together enter once for the runner";
  EXPECT_EQ(r.log->exits, 1);
  EXPECT_GT(r.log->insides, 0);
  EXPECT_EQ(pickupLog.enters, 1);
  EXPECT_EQ(coinLog.enters, 2) << "the coin meets two different colliders of the runner";
  EXPECT_EQ(coinLog.exits, 2);
  EXPECT_EQ(r.log->begins, 1) << "only the ground is solid";
}

TEST(PhysicsBodies, MassZeroMovesByItsVelocityAloneAndGravityCanBeOff) {
  PhysicsWorld w;
  addGroundBox(w.world, 0, {12, 1, 20});
  Runner flyer = addRunner(w.world, {0, 3, 0});
  flyer.body->mass = 0;
  flyer.body->useGravity = false;
  vq::SceneObject& wall = w.world.create("wall");
  wall.setPosition({0, 3, 2});
  wall.add<vq::BoxCollider>().setSize({4, 4, 0.5f});
  flyer.body->setVelocity({0, 0, 5});
  w.frames(60);
  EXPECT_NEAR(flyer.object->position().y, 3.0f, 1e-5f) << "no gravity";
  // One second at 5 units a second; the margin of 0.11 allows for one step of 0.1 more or less.
  EXPECT_NEAR(flyer.object->position().z, 5.0f, 0.11f) << "the wall does not push it";
  EXPECT_EQ(flyer.body->velocity(), vq::Vec3(0, 0, 5));
  EXPECT_EQ(flyer.log->begun, (std::vector<std::string>{"wall"})) << "but it is heard";

  // Mass and gravity are changed on a living body and must take effect from then on. It is at z 5,
  // still above the ground, which ends at 10.
  flyer.body->mass = 1;
  flyer.body->useGravity = true;
  flyer.body->setVelocity({0, 0, 0});
  w.physics.setGravity({0, -40, 0});
  w.frames(60);
  EXPECT_NEAR(flyer.object->position().y, 0.965f, 0.02f) << "falls to the ground again";
  EXPECT_EQ(w.physics.gravity(), vq::Vec3(0, -40, 0));
}

TEST(PhysicsBodies, GravityDecidesTheFallAndSetPositionsTeleport) {
  PhysicsWorld w;
  Runner r = addRunner(w.world, {0, 100, 0});
  w.physics.setGravity({0, -10, 0});
  w.frames(60);  // 50 steps, 1 s
  EXPECT_NEAR(r.body->velocity().y, -10.0f, 1e-3f);
  // The speed is updated before the position, so 50 steps fall 0.5 * 10 * 0.02² * 50 * 51 = 5.1
  // and not 5; the body is at 94.9.
  EXPECT_NEAR(r.object->position().y, 100 - 0.5f * 10 * 1.02f, 0.05f);  // semi-implicit Euler
  r.object->setPosition({2.5f, 50, 7});
  // Runs single frames until one step has been taken, so that the fall after the move is exactly
  // one step long.
  const int64_t steps = w.world.time().physicsStepCount();
  while (w.world.time().physicsStepCount() == steps) w.frames(1);
  EXPECT_EQ(r.object->position().x, 2.5f) << "a set position is where the body goes";
  EXPECT_EQ(r.object->position().z, 7.0f);
  // The speed goes from 10 to 10.2 in this step, which makes 10.2 * 0.02 = 0.204: the body is at
  // 49.796. Had the move reset the speed, it would be at 49.996.
  EXPECT_NEAR(r.object->position().y, 50 - 10.2f * 0.02f, 0.01f) << "keeping its fall";
}

TEST(PhysicsColliders, ChangesAtRunTimeKeepTheContact) {
  PhysicsWorld w;
  addGroundBox(w.world, 0, {12, 1, 20});
  Runner r = addRunner(w.world);
  w.frames(20);
  // The roll: a lower, shorter capsule pulled down at once, then the standing one again.
  r.capsule->setCenter({0, -0.45f, 0});
  // The lowest point is now 0.45 + 0.5 = 0.95 below the object, so it comes to rest at y 0.95
  // instead of 0.965.
  r.capsule->setShape(0.46f, 1.0f);
  r.body->setVelocity({0, -10, 0});
  w.frames(30);
  EXPECT_NEAR(r.object->position().y, 0.95f, 0.02f);
  r.capsule->setCenter({0, -0.08f, 0});
  // At y 0.95 the standing capsule starts 0.015 inside the ground and has to be pushed out, hence
  // the wider margin below.
  r.capsule->setShape(0.46f, 1.77f);
  w.frames(30);
  // Both changes of shape count as the same contact: a begin or an end here would look to the game
  // like a landing or a jump.
  EXPECT_EQ(r.log->begins, 1);
  EXPECT_EQ(r.log->ends, 0);
  EXPECT_NEAR(r.object->position().y, 0.965f, 0.05f);

  // A collider added while running takes part at once; a disabled one leaves without an end.
  vq::SceneObject& block = w.world.create("block");
  block.setPosition({0, 1, 0.9f});
  w.frames(2);
  auto& box = block.add<vq::BoxCollider>();
  w.frames(2);
  EXPECT_EQ(r.log->begins, 2);
  box.setEnabled(false);
  w.frames(2);
  EXPECT_EQ(r.log->ends, 0);
  // Changed while disabled, the collider comes back as a trigger: the runner hears an enter and no
  // new begin.
  box.setTrigger(true);
  box.setEnabled(true);
  w.frames(2);
  EXPECT_EQ(r.log->enters, 1);
}

TEST(PhysicsBodies, ColliderBelowAFallingBodyMovesWithItAndReportsToBoth) {
  PhysicsWorld w;
  addGroundBox(w.world, 0, {12, 1, 20});
  Runner r = addRunner(w.world, {0, 3, 0});
  // Leaves the child sphere as the runner's only collider, so the body can stand on nothing else.
  r.object->get<vq::CapsuleCollider>()->setEnabled(false);
  vq::SceneObject& feet = w.world.create("feet", r.object);
  // The sphere reaches 0.7 + 0.3 = 1.0 below the runner, which therefore rests at y 1.0 with the
  // sphere's centre at 0.3.
  feet.setLocalPosition({0, -0.7f, 0});
  feet.add<vq::SphereCollider>().setRadius(0.3f);
  ContactLog& feetLog = feet.add<ContactLog>();
  w.frames(90);
  EXPECT_NEAR(r.object->position().y, 1.0f, 0.02f) << "standing on its child sphere";
  EXPECT_EQ(feetLog.begins, 1);
  // The child has no body of its own: its contact is told to its own object and to the one that
  // carries the body, once each.
  EXPECT_EQ(r.log->begins, 1);
  EXPECT_NEAR(feet.position().y, 0.3f, 0.02f);
}

}  // namespace
