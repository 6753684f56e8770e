// The character carousel: the glide to the nearest card, the scale of the centred card,
// the steps it takes by itself when left alone, and the arrows' bounds.
#include <gtest/gtest.h>

#include <vector>

#include "core/Canvas.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "scene/carousel.h"
#include "scene/tutorial.h"
#include "support/AllocationCounter.h"
#include "support/PanelFit.h"
#include "ui/swipe_menu.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

class Carousel : public ::testing::Test {
 protected:
  explicit Carousel(int cards = 5) {
    vq::SceneObject& row = world.create("cards");
    for (int i = 0; i < cards; ++i) world.create("card", &row);
    bar = &world.create("scrollbar").add<vq::Scrollbar>();
    menu = &row.add<swipe_menu>();
    menu->scrollbar = &bar->object();
  }

  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) world.frame(kFrame);
  }
  // A finger on the scrollbar for a frame, leaving it at `value`.
  void touch(float value) {
    bar->value = value;
    world.input().pointer.press({540, 200});
    world.frame(kFrame);
    world.input().pointer.lift({540, 200});
    world.frame(kFrame);
  }
  float scaleOf(int card) { return menu->object().children()[card]->localScale().x; }

  vq::World world;
  vq::Scrollbar* bar = nullptr;
  swipe_menu* menu = nullptr;
};

TEST_F(Carousel, AReleaseGlidesToTheNearestCardAndScalesIt) {
  world.frame(kFrame);
  EXPECT_EQ(menu->pos, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  touch(0.6f);
  // A tenth of the way each frame.
  EXPECT_NEAR(bar->value, 0.6f + (0.5f - 0.6f) * 0.1f, 1e-5f);
  seconds(1);
  EXPECT_NEAR(bar->value, 0.5f, 1e-3f);
  EXPECT_EQ(menu->posisi, 2);
  for (int card = 0; card < 5; ++card) EXPECT_NEAR(scaleOf(card), card == 2 ? 1.0f : 0.8f, 1e-3f) << card;
}

TEST_F(Carousel, LeftAloneItBouncesBetweenTheEndsEveryTenSeconds) {
  world.frame(kFrame);
  menu->stopAllRoutines();  // the timed walk alone is the next test's
  bar->value = menu->scroll_pos = 1.0f;
  // On the last card, reached by stepping.
  menu->posisi = 4;
  menu->islastitem = true;
  menu->timeSinceLast = 0;
  std::vector<int> visited{4};
  std::vector<float> at;
  for (int frame = 0; frame < 75 * 60; ++frame) {
    world.frame(kFrame);
    if (menu->posisi != visited.back()) {
      visited.push_back(menu->posisi);
      at.push_back(static_cast<float>(frame) * kFrame);
    }
  }
  EXPECT_EQ(visited, (std::vector<int>{4, 3, 2, 1, 0, 1, 2, 3}));
  for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 10.0f * static_cast<float>(i + 1), 0.1f) << i;
}

TEST_F(Carousel, ATouchRestartsTheWaitForTheNextStep) {
  world.frame(kFrame);
  menu->stopAllRoutines();
  seconds(8);
  EXPECT_EQ(menu->posisi, 0);
  touch(0.0f);
  seconds(9.5f);
  EXPECT_EQ(menu->posisi, 0);
  seconds(1);
  EXPECT_EQ(menu->posisi, 1);
}

TEST_F(Carousel, TheTimedWalkStepsAfterThreeSecondsAndTurnsBackTenLater) {
  menu->changeTime = 1e9f;  // no steps of the frame update
  seconds(2.9f);
  EXPECT_EQ(menu->posisi, 0);
  seconds(0.2f);
  EXPECT_EQ(menu->posisi, 1);
  seconds(1);
  EXPECT_NEAR(bar->value, 0.25f, 1e-3f);
  seconds(12);  // 16.1 s
  EXPECT_EQ(menu->posisi, 0);
  seconds(13);  // 29.1 s
  EXPECT_EQ(menu->posisi, 1);
}

TEST_F(Carousel, TheArrowsStopAtTheEnds) {
  menu->changeTime = 1e9f;
  world.frame(kFrame);
  menu->stopAllRoutines();
  menu->prev();
  EXPECT_EQ(menu->posisi, 0);
  for (int i = 0; i < 6; ++i) menu->next();
  EXPECT_EQ(menu->posisi, 4);
  EXPECT_EQ(menu->scroll_pos, 1.0f);
  seconds(2);
  EXPECT_NEAR(bar->value, 1.0f, 1e-3f);
  EXPECT_EQ(menu->posisi, 4);
  menu->prev();
  EXPECT_EQ(menu->posisi, 3);
  EXPECT_EQ(menu->scroll_pos, 0.75f);
}

TEST_F(Carousel, ItsFramesAndItsTimedWalkAllocateNothing) {
  if (!testsupport::countsAllocations()) GTEST_SKIP() << "no allocation counts here";
  world.frame(kFrame);
  const uint64_t before = testsupport::allocations();
  seconds(60);  // the walk turns four times, the frame update steps five times
  EXPECT_EQ(testsupport::allocations(), before);
  EXPECT_EQ(world.scheduler().liveCount(), 1u) << "the walk goes on";
}

class OneCardCarousel : public Carousel {
 protected:
  OneCardCarousel() : Carousel(1) {}
};

TEST_F(OneCardCarousel, DoesNothing) {
  bar->value = 0.3f;
  seconds(20);
  menu->next();
  menu->prev();
  EXPECT_EQ(menu->posisi, 0);
  EXPECT_EQ(bar->value, 0.3f);
  EXPECT_EQ(scaleOf(0), 1.0f);
}

// From the smallest phone to the tallest: everything on the carousel panel is on the
// screen (the cards where the row's view shows them) and its text stays readable, and
// the tutorial overlay covers the whole screen.
TEST(PanelsFit, EveryPortraitScreenFrom480x800To1440x3200) {
  const vq::Screen screens[] = {{480, 800}, {720, 1280}, {1080, 1920}, {1440, 3200}};
  for (const vq::Screen screen : screens) {
    vq::World world;
    world.input().screen = screen;
    buildCarousel(world);
    showCharacterCarousel(world, true);
    vq::SceneObject& overlay = buildHowToPlay(world);
    overlay.setActive(true);
    world.frame(kFrame);

    EXPECT_GT(testsupport::expectOnScreenAndReadable(*world.find(swipe_menu::kCanvas), screen), 10);

    const vq::ClipRect whole = vq::boundsOf(vq::placementOf(overlay, screen));
    EXPECT_NEAR(whole.min.x, 0.0f, 0.5f);
    EXPECT_NEAR(whole.min.y, 0.0f, 0.5f);
    EXPECT_NEAR(whole.max.x, static_cast<float>(screen.width), 0.5f);
    EXPECT_NEAR(whole.max.y, static_cast<float>(screen.height), 0.5f);
  }
}

}  // namespace
