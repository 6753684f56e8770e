// The widget model without a renderer: anchored layout across screen shapes, and the
// pointer turned into clicks, drags and scrolls by the canvas.
#include <gtest/gtest.h>

#include "core/Canvas.h"
#include "core/ScrollView.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "support/RunScene.h"

namespace {

using vq::Vec2;

// Widget sizes are in reference pixels of a 1080 × 1920 canvas, while the pointer works in screen
// pixels. The screen here is half that size, so a widget 300 wide covers 150 pixels under the
// finger.
class Widgets : public ::testing::Test {
 protected:
  Widgets() {
    world.input().screen = {540, 960};
    canvas.add<vq::Canvas>();
  }

  vq::SceneObject& widget(const char* name, Vec2 anchor, Vec2 size, vq::SceneObject* parent = nullptr) {
    vq::SceneObject& o = world.create(name, parent ? parent : &canvas);
    o.add<vq::UiRect>().anchorAt(anchor, size);
    return o;
  }
  vq::Button& button(const char* name, Vec2 anchor, Vec2 size, int& clicks, vq::SceneObject* parent = nullptr) {
    vq::SceneObject& o = widget(name, anchor, size, parent);
    o.add<vq::Image>();
    auto& b = o.add<vq::Button>();
    // The listener holds a reference to the caller's counter, so the counter must outlive every
    // click on the button.
    b.addListener([&clicks] { clicks++; });
    return b;
  }
  // Works from the placement at the moment of the call. Ask again after anything has moved the
  // widget, such as a scroll.
  Vec2 centreOf(const vq::SceneObject& o) {
    const vq::UiPlacement p = vq::placementOf(o, world.input().screen);
    return p.toScreenPoint((p.min + p.max) / 2.0f);
  }
  // A press, moves and a lift, one frame each.
  void gesture(std::initializer_list<Vec2> path) {
    // The path needs at least one point. The first is the press, the last is the lift and only
    // those between are moves: {a, b, c} takes three frames, {a, b} two with no move at all.
    const Vec2* points = path.begin();
    world.input().pointer.press(points[0]);
    world.frame(1 / 60.0f);
    for (size_t i = 1; i + 1 < path.size(); ++i) {
      world.input().pointer.move(points[i]);
      world.frame(1 / 60.0f);
    }
    world.input().pointer.lift(points[path.size() - 1]);
    world.frame(1 / 60.0f);
  }

  vq::World world;
  // Must stay declared after world, since members are initialised in that order and this one is
  // created from it.
  vq::SceneObject& canvas = world.create("canvas");
};

TEST_F(Widgets, AnchoredWidgetsKeepToTheirCornerWhateverTheScreen) {
  vq::SceneObject& pause = widget("BtnPause", {1.0f, 1.0f}, {120.0f, 120.0f});
  vq::SceneObject& bar = world.create("bar", &canvas);
  auto& stretched = bar.add<vq::UiRect>();
  stretched.anchorMin = {0.0f, 0.0f};
  stretched.anchorMax = {1.0f, 0.0f};
  stretched.pivot = {0.5f, 0.0f};
  // With the anchors at both side edges, the width is relative to the canvas: -40 leaves 20
  // reference pixels free on each side of the centred pivot. The height is a plain 100, up from
  // the bottom edge.
  stretched.size = {-40.0f, 100.0f};

  struct Case {
    vq::Screen screen;
    float scale;
  };
  // The scale is the smaller of the two ratios to 1080 × 1920. For 1280 × 720 these are 1.185 and
  // 0.375, so the height decides, and the bar's 20 pixel margin becomes 7.5 on screen.
  for (const Case& c : {Case{{1080, 1920}, 1.0f}, Case{{540, 960}, 0.5f}, Case{{1280, 720}, 0.375f}}) {
    world.input().screen = c.screen;
    const vq::UiPlacement p = vq::placementOf(pause, c.screen);
    const Vec2 corner = p.toScreenPoint(p.max);
    EXPECT_NEAR(corner.x, static_cast<float>(c.screen.width), 0.01f) << c.screen.width;
    EXPECT_NEAR(corner.y, static_cast<float>(c.screen.height), 0.01f);
    EXPECT_NEAR(p.toScreenPoint(p.min).x, static_cast<float>(c.screen.width) - 120.0f * c.scale, 0.01f);

    const vq::UiPlacement b = vq::placementOf(bar, c.screen);
    EXPECT_NEAR(b.toScreenPoint(b.min).x, 20.0f * c.scale, 0.01f);
    EXPECT_NEAR(b.toScreenPoint(b.max).x, static_cast<float>(c.screen.width) - 20.0f * c.scale, 0.01f);
    EXPECT_NEAR(b.toScreenPoint(b.max).y, 100.0f * c.scale, 0.01f);
  }
}

TEST_F(Widgets, ScaledAndTurnedWidgetsAreHitWhereTheyAreDrawn) {
  vq::SceneObject& card = widget("card", {0.5f, 0.5f}, {200.0f, 100.0f});
  card.setLocalScale({1.5f, 1.5f, 1.0f});
  card.setLocalEulerAngles({0.0f, 0.0f, 90.0f});
  const vq::UiPlacement p = vq::placementOf(card, world.input().screen);
  // Turned a quarter: 150 reference pixels wide on screen (75 px), 300 tall (150 px).
  EXPECT_TRUE(p.contains({270.0f, 480.0f + 70.0f}));
  // The half extents on screen are 37.5 across and 75 up, so the same offset of 70 hits one way
  // and misses the other. Without the turn both answers would be reversed.
  EXPECT_FALSE(p.contains({270.0f + 70.0f, 480.0f}));
}

TEST_F(Widgets, APressAndALiftOnAButtonClickItOnce) {
  int clicks = 0;
  vq::Button& play = button("btnplay", {0.5f, 0.3f}, {300.0f, 120.0f}, clicks);
  const Vec2 at = centreOf(play.object());

  // Stepped by hand instead of through gesture, to look at the button between the press and the
  // lift.
  world.input().pointer.press(at);
  world.frame(1 / 60.0f);
  EXPECT_TRUE(play.pressed());
  EXPECT_EQ(clicks, 0);
  world.input().pointer.lift(at);
  world.frame(1 / 60.0f);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(play.pressed());

  // Lifted elsewhere: no click.
  gesture({at, at + Vec2(200.0f, 0.0f)});
  EXPECT_EQ(clicks, 1);
  // A button that takes no clicks, or a hidden one, gets none.
  play.interactable = false;
  gesture({at, at});
  // Switched back on so that the next gesture tests hiding alone.
  play.interactable = true;
  play.object().setActive(false);
  gesture({at, at});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, AHeldButtonLooksPressedOnlyWhileTheFingerIsOnIt) {
  int clicks = 0;
  vq::Button& play = button("btnplay", {0.5f, 0.3f}, {300.0f, 120.0f}, clicks);
  const Vec2 at = centreOf(play.object());
  vq::Pointer& pointer = world.input().pointer;
  pointer.press(at);
  world.frame(1 / 60.0f);
  // The button is 150 screen pixels wide, so 200 to the side is well off it.
  pointer.move(at + Vec2(200.0f, 0.0f));
  world.frame(1 / 60.0f);
  EXPECT_FALSE(play.pressed());
  // Back on the button before the lift: it fires, as a phone's button does.
  pointer.move(at + Vec2(10.0f, 0.0f));
  world.frame(1 / 60.0f);
  EXPECT_TRUE(play.pressed());
  pointer.lift(at + Vec2(10.0f, 0.0f));
  world.frame(1 / 60.0f);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, APanelOnTopTakesThePressFromTheButtonBehind) {
  int behind = 0, front = 0;
  vq::Button& under = button("under", {0.5f, 0.5f}, {300.0f, 300.0f}, behind);
  vq::SceneObject& panel = widget("panel", {0.5f, 0.5f}, {600.0f, 600.0f});
  panel.add<vq::Image>();
  button("close", {1.0f, 1.0f}, {100.0f, 100.0f}, front, &panel);
  const Vec2 at = centreOf(under.object());
  // The panel has no listener of its own. It still uses up the press, so the button behind gets
  // nothing.
  gesture({at, at});
  EXPECT_EQ(behind, 0);

  // A child button of the panel is on top of it.
  const Vec2 close = centreOf(*panel.findChild("close"));
  gesture({close, close});
  EXPECT_EQ(front, 1);

  panel.setActive(false);
  gesture({at, at});
  EXPECT_EQ(behind, 1);
}

// A panel on a canvas drawn over another takes the press from the buttons under it,
// whichever canvas was made first.
TEST_F(Widgets, APanelOnAHigherCanvasTakesThePressFromTheCanvasBelow) {
  int behind = 0;
  vq::Button& play = button("btnplay", {0.5f, 0.5f}, {300.0f, 300.0f}, behind);
  const Vec2 at = centreOf(play.object());
  vq::SceneObject& over = world.create("carouselcanvas");
  // The fixture's canvas keeps its default order, which lies between the 30 here and the -1 set
  // further down.
  over.add<vq::Canvas>().sortOrder = 30;
  vq::SceneObject& panel = world.create("panelcharacter", &over);
  panel.add<vq::UiRect>().stretch();
  panel.add<vq::Image>();
  gesture({at, at});
  EXPECT_EQ(behind, 0);

  // Under a canvas sorted lower, the button is on top again.
  over.get<vq::Canvas>()->sortOrder = -1;
  gesture({at, at});
  EXPECT_EQ(behind, 1);
  // Only the panel is hidden while its canvas goes back on top: a higher canvas blocks nothing by
  // itself, only through the widgets shown on it.
  panel.setActive(false);
  over.get<vq::Canvas>()->sortOrder = 30;
  gesture({at, at});
  EXPECT_EQ(behind, 2);
}

TEST_F(Widgets, DraggingAScrollbarMovesItsValue) {
  vq::SceneObject& o = widget("scrollbar", {0.5f, 0.5f}, {1000.0f, 40.0f});
  auto& bar = o.add<vq::Scrollbar>();
  bar.size = 0.2f;
  const vq::UiPlacement p = vq::placementOf(o, world.input().screen);
  const Vec2 left = p.toScreenPoint({p.min.x, 0.0f}), right = p.toScreenPoint({p.max.x, 0.0f});
  const float handle = (right.x - left.x) * 0.2f;
  // The bar is 500 pixels long on screen and its handle 100, which leaves 400 of travel. Taken by
  // its middle at 50 and dragged to 250, the handle has moved 200 of 400, hence 0.5.
  gesture({left + Vec2(handle / 2, 0.0f), (left + right) / 2.0f, (left + right) / 2.0f});
  EXPECT_NEAR(bar.value, 0.5f, 0.01f);
  // Going past the end must stop at exactly 1.
  gesture({right, right + Vec2(100.0f, 0.0f)});
  EXPECT_FLOAT_EQ(bar.value, 1.0f);
}

// A view 800 wide over content 2400 wide, so 1600 reference pixels, or 800 on screen, are hidden.
// That 800 is what a drag is measured against in the tests below.
class ScrollViews : public Widgets {
 protected:
  ScrollViews() {
    vq::SceneObject& viewObject = widget("panebuyall", {0.5f, 0.5f}, {800.0f, 400.0f});
    viewObject.add<vq::Image>();
    view = &viewObject.add<vq::ScrollView>();
    content = &world.create("panebuycharacter", &viewObject);
    auto& r = content->add<vq::UiRect>();
    // Anchored and pivoted at the left edge, the content starts flush with the view's left side
    // and overflows to the right, which is position 0.
    r.anchorMin = r.anchorMax = r.pivot = {0.0f, 0.5f};
    r.size = {2400.0f, 400.0f};
    view->content = content;
    // The bar is a child of the canvas, not of the view, so it stays put while the content
    // scrolls.
    view->scrollbar = &widget("scrollbar", {0.5f, 0.1f}, {800.0f, 30.0f}).add<vq::Scrollbar>();
    for (int i = 0; i < 4; ++i) {
      vq::Button& card =
          button("card", {0.125f + 0.25f * static_cast<float>(i), 0.5f}, {400.0f, 300.0f}, cardClicks, content);
      if (i == 0) firstCard = &card.object();
    }
    world.frame(1 / 60.0f);
  }
  vq::ScrollView* view = nullptr;
  vq::SceneObject* content = nullptr;
  vq::SceneObject* firstCard = nullptr;
  int cardClicks = 0;
};

TEST_F(ScrollViews, ADragScrollsTheContentAndNoCardIsClicked) {
  // Without the glide, the final position depends on the drag's length alone.
  view->inertia = false;
  const Vec2 at = centreOf(*firstCard);
  // The card travels with the finger, so the lift may still be over it; it is the drag that has to
  // cancel the click. The last 100 pixels arrive with the lift and must count too.
  gesture({at, at - Vec2(100.0f, 0.0f), at - Vec2(200.0f, 0.0f)});
  EXPECT_EQ(cardClicks, 0);
  // 200 screen pixels of 800 hidden (1600 reference pixels at half scale).
  EXPECT_NEAR(view->normalizedPosition().x, 0.25f, 0.01f);
  EXPECT_NEAR(view->scrollbar->value, 0.25f, 0.01f);
  EXPECT_NEAR(view->scrollbar->size, 800.0f / 2400.0f, 0.01f);

  // A tap without moving still clicks the card.
  const Vec2 card = centreOf(*content->children()[1]);
  gesture({card, card});
  EXPECT_EQ(cardClicks, 1);
}

TEST_F(ScrollViews, TheContentStaysWithinItsEdges) {
  const Vec2 at = centreOf(*firstCard);
  gesture({at, at + Vec2(300.0f, 0.0f), at + Vec2(300.0f, 0.0f)});
  EXPECT_FLOAT_EQ(view->normalizedPosition().x, 0.0f);
  // Four drags of 400 pixels ask for 1600, twice what is hidden. The frames after them let any
  // glide play out, which must not carry the content past the edge either.
  for (int i = 0; i < 4; ++i) gesture({at, at - Vec2(400.0f, 0.0f), at - Vec2(400.0f, 0.0f)});
  for (int i = 0; i < 30; ++i) world.frame(1 / 60.0f);
  EXPECT_FLOAT_EQ(view->normalizedPosition().x, 1.0f);
}

TEST_F(ScrollViews, FollowsTheScrollbarWhenTheGameMovesIt) {
  // The link runs both ways: a drag writes the bar, and here the view must take the bar's new
  // value instead of writing its old position back over it.
  view->scrollbar->value = 0.75f;
  world.frame(1 / 60.0f);
  EXPECT_NEAR(view->normalizedPosition().x, 0.75f, 0.001f);
  EXPECT_NEAR(view->scrollbar->value, 0.75f, 0.001f);
}

TEST_F(ScrollViews, AFlickGlidesOnAndSlowsDown) {
  const Vec2 at = centreOf(*firstCard);
  world.input().pointer.press(at);
  world.frame(1 / 60.0f);
  for (int i = 1; i <= 4; ++i) {
    world.input().pointer.move(at - Vec2(15.0f * static_cast<float>(i), 0.0f));
    world.frame(1 / 60.0f);
  }
  // This is where the fourth move ended (4 × 15), so the lift adds no motion and the glide's speed
  // has to come from the frames before it.
  world.input().pointer.lift(at - Vec2(60.0f, 0.0f));
  world.frame(1 / 60.0f);
  const float released = view->normalizedPosition().x;
  const float speed = view->velocity().x;
  EXPECT_LT(speed, -100.0f);
  for (int i = 0; i < 30; ++i) world.frame(1 / 60.0f);
  EXPECT_GT(view->normalizedPosition().x, released + 0.01f);
  // Velocity is negative while gliding left, so greater means slower: from -900 it must have risen
  // above -450.
  EXPECT_GT(view->velocity().x, speed / 2);
}

// A button in the middle of the screen over a run, counting its clicks into `clicks`.
void buttonOverTheRun(testsupport::RunScene& s, int& clicks) {
  vq::SceneObject& canvas = s.world.create("canvas");
  canvas.add<vq::Canvas>();
  vq::SceneObject& pause = s.world.create("BtnPause", &canvas);
  pause.add<vq::UiRect>().anchorAt({0.5f, 0.5f}, {200.0f, 200.0f});
  pause.add<vq::Image>();
  pause.add<vq::Button>().addListener([&clicks] { clicks++; });
}

// A finger that goes down on a button and drags off it swipes nothing; the same drag on
// the open track changes lane.
TEST(WidgetsOverTheRun, ADragFromAButtonDoesNotSwipeTheCharacter) {
  testsupport::RunScene s;
  s.frames(10);
  int clicks = 0;
  buttonOverTheRun(s, clicks);

  // The swipe starts at the button's centre and ends 300 to the right, beyond its half width of
  // 100, so it is neither a click nor a lane change.
  s.swipe({300, 0}, {540, 960});
  s.frames(60);
  EXPECT_EQ(s.position().x, 0.0f);
  EXPECT_EQ(clicks, 0);

  s.swipe({300, 0}, {540, 400});
  s.frames(60);
  EXPECT_EQ(s.position().x, 2.5f);
}

// Two quick taps on a button are two presses of the button, not the double tap that
// takes out a hoverboard.
TEST(WidgetsOverTheRun, TwoQuickTapsOnAButtonDoNotAskForTheBoard) {
  testsupport::RunScene s;
  s.store.setInt("van", 2);
  s.frames(10);
  int clicks = 0;
  buttonOverTheRun(s, clicks);

  s.tap();
  // The second half of the test uses the same gap on the open track, where the board is taken, so
  // timing cannot be why these taps leave the count at 2.
  s.frames(3);
  s.tap();
  s.frames(5);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(s.store.getInt("van"), 2);

  s.tap({540, 400});
  s.frames(3);
  s.tap({540, 400});
  s.frames(5);
  EXPECT_EQ(s.store.getInt("van"), 1);
}

}  // namespace
