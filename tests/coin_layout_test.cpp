// Coins and pick-ups as the track builder lays them: the shapes of the rows, the chance of
// a pick-up spot, and the trails of the two flights with their marked last coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/Physics.h"
#include "core/World.h"
#include "platform/MemoryPreferenceStore.h"
#include "progress/managerdata.h"
#include "run/Playermuving.h"
#include "track/Makesupway.h"

namespace {

// One frame at 60 a second. The helpers below count time in frames of this length.
constexpr float kFrame = 1.0f / 60.0f;
using Shape = Makesupway::stylecreatecoin;
using Start = Makesupway::stylecreatecoinposisition;
using Spot = Makesupway::createitemposition;

// A builder with plain coin and pick-up templates (the coin with the end volume the real
// one carries), a store, and a character standing far behind.
struct CoinTrack {
  // Declared before the world, which holds a pointer to it, so that the world is destroyed first.
  vq::MemoryPreferenceStore store;
  vq::World world{1};
  Makesupway* builder = nullptr;

  // The store, the jetpack level and the random seed are in place before the scene loads, so
  // whatever the scene's objects read while starting comes from this test's own settings. The
  // scene function captures this object, so the track has to stay where it was built.
  explicit CoinTrack(int jetpackLevel = 0, uint64_t seed = 1) {
    world.services().prefs = &store;
    store.setInt("hd", 1);
    store.setInt("itemfly", jetpackLevel);
    world.random().reseed(seed);
    world.addScene("coins", [this](vq::World& w) {
      w.create("managerdata").add<managerdata>();
      builder = &w.create("Makesupway").add<Makesupway>();
      vq::SceneObject& coin = w.createTemplate("makeitemcoin");
      coin.add<vq::SphereCollider>().setTrigger(true);
      coin.add<vq::BoxCollider>().setEnabled(false);
      builder->makeitemcoin = &coin;
      builder->makeitemx2coin = &w.createTemplate("x2coin");
      builder->makeitemnhay = &w.createTemplate("giay");
      builder->makeitemhutcoin = &w.createTemplate("hutcoin");
      builder->makeitembay = &w.createTemplate("baycoin");
      builder->makeitembaylong = &w.createTemplate("baylongcoin");
      builder->makeitemkey = &w.createTemplate("key");
      builder->makeitembox = &w.createTemplate("box");
      builder->makeitemvan = &w.createTemplate("van");
      w.create("player").add<Playermuving>();
      // A thousand units behind the start, far from the coins that the tests lay at z 0 and
      // beyond.
      w.find("player")->setPosition({0.0f, 1.0f, -1000.0f});
    });
    world.loadSceneNow("coins");
    // Past the builder's start, which fills the coin pool and empties it again.
    frames(3);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
  // The division can fall just short of a whole number and is then cut down, so two frames are
  // added: half a second runs 31 or 32 frames, not 29.
  void seconds(float s) { frames(static_cast<int>(s / kFrame) + 2); }

  // Positions in the order the builder laid the coins. Entries whose coin is gone are skipped, so
  // an index here matches the same index in ManagerAllcoin only while no coin has been removed.
  std::vector<vq::Vec3> coins() const {
    std::vector<vq::Vec3> at;
    for (const vq::ObjectRef& ref : builder->ManagerAllcoin)
      if (const vq::SceneObject* c = ref.get()) at.push_back(c->position());
    return at;
  }
  // Every live object made from a template of that name.
  std::vector<vq::SceneObject*> named(std::string_view name) {
    std::vector<vq::SceneObject*> found;
    world.forEachObject([&](vq::SceneObject& o) {
      if (o.isAlive() && o.name() == name) found.push_back(&o);
    });
    return found;
  }
};

// The tolerance absorbs the rounding that builds up in steps such as 1.6, which a float cannot
// hold exactly.
void expectNear(vq::Vec3 actual, vq::Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

struct RowCase {
  const char* name;
  int count;
  Shape shape;
  Start start;
  std::vector<vq::Vec3> expected;
};

TEST(CoinRows, EachShapeLaysItsCoinsWhereItsTableSays) {
  // Lines and diagonals advance 2 in z per coin, and diagonals also move 1.25 across, half the 2.5
  // between lanes. An arc advances 1.6 and climbs or drops 1 per coin, with its top two level: the
  // 4th of 8 lies at 10 + 3 * 1.6 = 14.8 and at height 0.5 + 3 = 3.5.
  const std::vector<RowCase> cases{
      {"a line of 3 in the middle", 3, Shape::line, Start::bettwen, {{0, 0.5f, 10}, {0, 0.5f, 12}, {0, 0.5f, 14}}},
      {"a line of 2 on the right roofs", 2, Shape::line, Start::rightup, {{2.5f, 3.6f, 10}, {2.5f, 3.6f, 12}}},
      {"a diagonal to the left has 3 whatever its count",
       8,
       Shape::backtolef,
       Start::right,
       {{2.5f, 0.5f, 10}, {1.25f, 0.5f, 12}, {0, 0.5f, 14}}},
      {"a diagonal to the right from the left roofs",
       1,
       Shape::backtoright,
       Start::leftup,
       {{-2.5f, 3.6f, 10}, {-1.25f, 3.6f, 12}, {0, 3.6f, 14}}},
      {"an arc of 8 peaks at +3 for its 4th and 5th coins",
       8,
       Shape::up,
       Start::left,
       {{-2.5f, 0.5f, 10},
        {-2.5f, 1.5f, 11.6f},
        {-2.5f, 2.5f, 13.2f},
        {-2.5f, 3.5f, 14.8f},
        {-2.5f, 3.5f, 16.4f},
        {-2.5f, 2.5f, 18},
        {-2.5f, 1.5f, 19.6f},
        {-2.5f, 0.5f, 21.2f}}},
      {"an arc of 1 is one coin at the base", 1, Shape::up, Start::betwenup, {{0, 3.6f, 10}}},
  };
  // A fresh track for each case, so that neither coins nor the cursor of an earlier row carry
  // over.
  for (const RowCase& c : cases) {
    CoinTrack track;
    track.builder->startRoutine(track.builder->Createitem(c.count, 10.0f, c.shape, c.start));
    EXPECT_TRUE(track.coins().empty()) << c.name << ": a row starts one frame after it is asked for";
    track.frames(1);
    const std::vector<vq::Vec3> laid = track.coins();
    // Stops the test on a wrong count, since the loop below indexes the expected list by the laid
    // one.
    ASSERT_EQ(laid.size(), c.expected.size()) << c.name;
    // The inner parentheses make a std::string first; adding the literal straight to the char
    // pointer would not compile.
    for (size_t i = 0; i < laid.size(); ++i) expectNear(laid[i], c.expected[i], c.name + (" #" + std::to_string(i)));
  }
}

TEST(CoinRows, TheLastStartPointGoesOnFromThePreviousRowsCursor) {
  CoinTrack track;
  track.builder->startRoutine(track.builder->Createitem(3, 10.0f, Shape::backtoright, Start::left));
  track.frames(1);
  // Asked for only after the first row has been laid, because foritemfle takes its x and height
  // from the cursor that row leaves. The z still comes from the argument, so the coins lie at 30
  // and 32.
  track.builder->startRoutine(track.builder->Createitem(2, 30.0f, Shape::line, Start::foritemfle));
  track.frames(1);
  const std::vector<vq::Vec3> laid = track.coins();
  ASSERT_EQ(laid.size(), 5u);
  // The diagonal left its cursor one step beyond its last coin, at x +1.25.
  expectNear(laid[3], {1.25f, 0.5f, 30}, "first coin of the second row");
  expectNear(laid[4], {1.25f, 0.5f, 32}, "second coin of the second row");
}

TEST(PickupSpots, HoldAPickupHalfOfTheTimeEachKindAlike) {
  // The fixed seed makes the draws, and so the counts below, the same on each run.
  CoinTrack track(0, 7);
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i)
    track.builder->startRoutine(track.builder->createallitem(static_cast<float>(i), Spot::jumpupbetten));
  // Counted by name, which a copy takes from its template. No frame has to pass first: a pick-up
  // is laid as its routine is started.
  std::map<std::string, int> kinds;
  for (const vq::ObjectRef& ref : track.builder->ManagerAllitem) {
    const vq::SceneObject* item = ref.get();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->position().x, 0.0f);
    EXPECT_EQ(item->position().y, 6.7f);
    kinds[item->name()]++;
  }
  // Four standard deviations either side of half, and of a sixteenth for each kind.
  EXPECT_NEAR(static_cast<int>(track.builder->ManagerAllitem.size()), kDraws / 2, 130);
  // The eight pick-up templates of CoinTrack. The bounds come from the binomial spread: sqrt(4000
  // * 1/2 * 1/2) is about 31.6, four times that about 126; for one kind sqrt(4000 * 1/16 * 15/16)
  // is about 15.3, four times that about 61.
  ASSERT_EQ(kinds.size(), 8u);
  for (const auto& [name, n] : kinds) EXPECT_NEAR(n, kDraws / 16, 62) << name;
}

TEST(PickupSpots, TheJumpSpotsKeepThePreviousSpotsHeight) {
  CoinTrack track;
  // Sets the height that the jump spot takes over, 4.0. Its own pick-up, if the draw gives one,
  // lies at z 5, which is how the test tells it from the jump spot's at z 9.
  track.builder->startRoutine(track.builder->createallitem(5.0f, Spot::righup));
  track.builder->startRoutine(track.builder->createallitem(9.0f, Spot::jumpleft));
  // Draw until the jump spot holds a pick-up.
  while (track.builder->ManagerAllitem.empty() || track.builder->ManagerAllitem.back()->position().z != 9.0f)
    track.builder->startRoutine(track.builder->createallitem(9.0f, Spot::jumpleft));
  expectNear(track.builder->ManagerAllitem.back()->position(), {-2.5f, 4.0f, 9.0f}, "jump spot after a roof spot");
}

TEST(FlightTrails, TheJetpackTrailIs19RowsOfThreeEndingInMarkedCoinsAndThreePickups) {
  CoinTrack track;
  track.builder->startRoutine(track.builder->creacoinforitemfly(100.0f));
  track.seconds(0.5f);
  const std::vector<vq::Vec3> laid = track.coins();
  ASSERT_EQ(laid.size(), 57u);
  for (size_t i = 0; i < laid.size(); ++i) {
    // Each row is laid middle, left, right, so the remainder of i / 3 gives the lane and the
    // quotient the row. Coin 55 is 18 * 3 + 1: the left coin of the last row, at z 100 + 2 * 18 =
    // 136.
    const float x = i % 3 == 0 ? 0.0f : i % 3 == 1 ? -2.5f : 2.5f;
    expectNear(laid[i], {x, 14.5f, 100.0f + 2.0f * static_cast<float>(i / 3)}, "coin " + std::to_string(i));
  }
  const std::vector<vq::SceneObject*> ends = track.named("coinend");
  ASSERT_EQ(ends.size(), 3u);
  for (const vq::SceneObject* end : ends) EXPECT_EQ(end->position().z, 136.0f);
  const vq::SceneObject* middle = track.builder->ManagerAllcoin[54].get();
  ASSERT_EQ(middle->name(), "coinend");
  // The template's box is disabled, so an enabled one here was switched on by the trail for this
  // coin. Its left neighbour, coin 55, keeps it off.
  const auto* volume = middle->get<vq::BoxCollider>();
  EXPECT_TRUE(volume->enabled()) << "the middle end coin catches the character anywhere";
  EXPECT_EQ(volume->size(), vq::Vec3(18.0f, 273.0f, 4.0f));
  EXPECT_FALSE(track.builder->ManagerAllcoin[55]->get<vq::BoxCollider>()->enabled());

  int pickups = 0;
  // Found by their place, one step of 2 beyond the last row, since no list holds them.
  track.world.forEachObject([&](vq::SceneObject& o) {
    if (o.isAlive() && o.name() != "makeitemcoin" && o.name() != "coinend" && o.position().z == 138.0f) {
      pickups++;
      EXPECT_EQ(o.position().y, 14.5f);
    }
  });
  EXPECT_EQ(pickups, 3);
  EXPECT_TRUE(track.builder->ManagerAllitem.empty()) << "a trail's pick-ups are in no list";
}

TEST(FlightTrails, TheLongTrailGrowsWithTheJetpackLevelAndBendsBetweenRails) {
  for (const int level : {0, 2}) {
    CoinTrack track(level);
    track.builder->startRoutine(track.builder->createcoinforitemflylong(50.0f));
    // The flag drops as soon as the trail is asked for and is set again once the trail is
    // complete. While it is down, the request at z 500 is ignored.
    EXPECT_FALSE(track.builder->AlowlcreatecoinforFly);
    track.builder->startRoutine(track.builder->createcoinforitemflylong(500.0f));
    track.seconds(4.0f);
    const std::vector<vq::Vec3> laid = track.coins();
    const size_t expected = level == 0 ? 150u : 240u;
    ASSERT_EQ(laid.size(), expected) << "level " << level << "; a second trail asked for meanwhile lays nothing";
    for (size_t i = 0; i < laid.size(); ++i) {
      EXPECT_EQ(laid[i].y, 14.5f);
      // One coin per step of 2, so 150 coins end at z 348 and 240 at z 528. Coins of a second
      // trail starting at 500 would break this run of positions.
      EXPECT_NEAR(laid[i].z, 50.0f + 2.0f * static_cast<float>(i), 1e-3f);
      if (i > 0) {
        EXPECT_LE(std::abs(laid[i].x - laid[i - 1].x), 1.25f + 1e-4f) << "coin " << i << " steps at most half a lane";
      }
    }
    const vq::SceneObject* last = track.builder->ManagerAllcoin.back().get();
    EXPECT_EQ(last->name(), "coinendtem2");
    EXPECT_EQ(track.builder->coinend.get(), last);
    EXPECT_EQ(last->get<vq::SphereCollider>()->center(), vq::Vec3(0.0f, 0.0f, 4.4f));
    EXPECT_EQ(last->get<vq::BoxCollider>()->size(), vq::Vec3(20.0f, 307.0f, 20.1f));
    EXPECT_TRUE(track.builder->AlowlcreatecoinforFly);
  }
}

TEST(CoinLayouts, APatternsLayoutPausesBetweenRowsAndStartsEachAFrameLater) {
  // Rows are laid in the layout's order, not by distance, so the list goes from z 125 back to 100
  // and on to 150. With 8, 15 and 8 coins, the second row starts at index 8 and the third at 23,
  // 31 in total.
  CoinTrack track;
  // Layout 3: 8 on the left roofs at +25; 15 on the right at +0; 8 on the right roofs at +50.
  track.builder->startRoutine(track.builder->Createcoinformap(3, 100.0f));
  track.frames(1);
  ASSERT_EQ(track.coins().size(), 8u);
  expectNear(track.coins().front(), {-2.5f, 3.6f, 125.0f}, "first row");
  track.seconds(0.5f);
  const std::vector<vq::Vec3> laid = track.coins();
  ASSERT_EQ(laid.size(), 31u);
  expectNear(laid[8], {2.5f, 0.5f, 100.0f}, "second row");
  expectNear(laid[23], {2.5f, 3.6f, 150.0f}, "third row");
}

}  // namespace
