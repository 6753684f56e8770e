/*
 * Builds what the player sees during a run: score, coins and frame-rate text at the top right, a
 * column of power timers at the top left and the headstart button on the right edge. buildHud
 * creates the canvas and one panel under it, and stores the labels, sliders and panels in the menu
 * controller's fields, through which they are reached later. The timers are tied together by
 * index: the looks table, the panel fields and the slider fields use the same order. After the
 * build, TimerStack keeps the visible timers packed while others come and go.
 */
#include "scene/hud.h"

#include <array>
#include <string_view>

#include "core/Animator.h"
#include "core/Button.h"
#include "core/Canvas.h"
#include "core/UiRect.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "scene/panel_kit.h"
#include "ui/UImanager.h"

namespace {
using vq::Colour;
using vq::Vec2;
using vq::Vec3;

// Anchors are fractions of the parent, with y growing upwards; kRight sits a little above the
// middle of the edge.
constexpr Vec2 kTopLeft{0.0f, 1.0f}, kTopRight{1.0f, 1.0f}, kRight{1.0f, 0.6f};
constexpr float kMargin = 36.0f;
using palette::kGold;
using palette::kWhite;

// A rounded square in the power's colour with its letter: what the bar and the pick-up
// share, so a player knows which power a bar counts down.
void icon(vq::World& world, vq::SceneObject& parent, Vec2 anchor, float side, Colour colour, std::string_view glyph) {
  // Sizes are fractions of the side, so the icon scales as a whole: at 80 the corners are 20, the
  // rim 4.8 and the letter 49.6.
  vq::SceneObject& o = widget(world, "icon", parent, anchor, Vec2(side));
  shape(o, colour, side * 0.25f);
  vq::SceneObject& rim = widget(world, "rim", o, Vec2(0.5f), Vec2(side));
  shape(rim, Colour(1.0f, 1.0f, 1.0f, 0.85f), side * 0.25f).ringThickness = side * 0.06f;
  vq::SceneObject& letter = widget(world, "glyph", o, Vec2(0.5f), Vec2(side));
  text(letter, side * 0.62f, kWhite, vq::Label::Align::Centre).text = glyph;
}

// Keeps the bars that show in one column from the top, whichever powers run.
class TimerStack : public vq::ComponentOf<TimerStack> {
 public:
  // The step from one bar to the next. It must be set after adding the component, since at 0 the
  // bars would lie on top of each other.
  float row = 0;

  // Recomputes the column each late frame, so a bar that starts or ends moves those below it
  // without anyone telling them. A hidden bar takes no row: with only the first and third showing,
  // they stand at 0 and -92.
  void onLateFrame() override {
    float y = 0;
    for (vq::SceneObject* bar : object().children()) {
      if (!bar->activeSelf()) continue;
      // Writes only on a change. The exact comparison works because the same subtractions give the
      // same y every frame.
      if (bar->localPosition().y != y) bar->setLocalPosition(Vec3(0.0f, y, 0.0f));
      y -= row;
    }
  }
};

// The object names of a power's panel and slider, and the look they share. The views don't own
// their text, so they must point at literals or other lasting strings.
struct PowerLook {
  std::string_view panel, bar;
  Colour colour;
  std::string_view glyph;
};

// From the top down, in the order of the bars' panels on the left edge.
constexpr std::array<PowerLook, UImanager::kPowers> kPowerLooks{{
    {"panelslidervan", "timeriteam", {0.75f, 0.3f, 0.95f, 1.0f}, "H"},
    {"panelsliderhut", "timeriteamhut", {0.92f, 0.2f, 0.22f, 1.0f}, "M"},
    {"panelsliderx2", "timeriteamx2", {1.0f, 0.72f, 0.1f, 1.0f}, "x2"},
    {"panelslidergiay", "timeriteamgiay", {0.2f, 0.78f, 0.35f, 1.0f}, "S"},
    {"panelsliderbay", "timeriteambay", {1.0f, 0.45f, 0.1f, 1.0f}, "J"},
}};

// A row is the icon's 80 plus a gap of 12.
constexpr float kBarRow = 92.0f, kIconSide = 80.0f, kBarWidth = 250.0f, kBarHeight = 30.0f;

// One timer bar: its panel with the icon and the slider, hidden until a power starts it.
vq::Slider& timerBar(vq::World& world, vq::SceneObject& stack, const PowerLook& look, vq::ObjectRef& panelRef) {
  // Icon, gap and bar side by side: 80 + 16 + 250 = 346. The stack in buildHud repeats this sum,
  // so change both together.
  const float width = kIconSide + 16.0f + kBarWidth;
  vq::SceneObject& panel = widget(world, look.panel, stack, kTopLeft, Vec2(width, kIconSide));
  icon(world, panel, Vec2(0.0f, 0.5f), kIconSide, look.colour, look.glyph);
  vq::SceneObject& barObject = widget(world, look.bar, panel, Vec2(1.0f, 0.5f), Vec2(kBarWidth, kBarHeight));
  auto& bar = barObject.add<vq::Slider>();
  bar.background = Colour(0.05f, 0.05f, 0.1f, 0.55f);
  bar.fillColour = look.colour;
  panel.setActive(false);
  // The reference is to the menu controller's own field, so this assignment is what lets it show
  // the hidden panel.
  panelRef = &panel;
  return bar;
}

void counters(vq::World& world, vq::SceneObject& panel, UImanager& menus) {
  vq::SceneObject& score = widget(world, "cointxt", panel, kTopRight, Vec2(520.0f, 120.0f), Vec2(-kMargin, -28.0f));
  menus.cointxt = &text(score, 104.0f, kWhite, vq::Label::Align::End);

  // The blocks step down the edge: the score takes 28 to 148, the coins 150 to 240, and the frame
  // rate starts at 250.
  vq::SceneObject& coins = widget(world, "coins", panel, kTopRight, Vec2(420.0f, 90.0f), Vec2(-kMargin, -150.0f));
  vq::SceneObject& coin = widget(world, "coinicon", coins, Vec2(1.0f, 0.5f), Vec2(70.0f));
  shape(coin, kGold, 35.0f);
  vq::SceneObject& rim = widget(world, "rim", coin, Vec2(0.5f), Vec2(70.0f));
  shape(rim, Colour(0.75f, 0.5f, 0.05f, 1.0f), 35.0f).ringThickness = 7.0f;
  // Aligned to its end, so a growing number extends left, away from the coin.
  vq::SceneObject& count = widget(world, "coinmain", coins, Vec2(0.0f, 0.5f), Vec2(330.0f, 90.0f));
  menus.coinmain = &text(count, 80.0f, kGold, vq::Label::Align::End);

  // Small and faint under the coins: the bottom of the screen is the lanes'.
  vq::SceneObject& fps = widget(world, "SHOW", panel, kTopRight, Vec2(260.0f, 40.0f), Vec2(-kMargin, -250.0f));
  auto& fpsText = text(fps, 30.0f, Colour(1.0f, 1.0f, 1.0f, 0.6f), vq::Label::Align::End);
  fpsText.bold = false;
  menus.SHOW = &fpsText;
}

// The headstart button on the right edge: the long flight's icon, large, with the count
// of stored headstarts on a badge. Offered for a few seconds after a run starts.
void headstart(vq::World& world, vq::SceneObject& panel, UImanager& menus) {
  constexpr float kSide = 180.0f;
  vq::SceneObject& around = widget(world, "panelshowitem", panel, kRight, Vec2(kSide + 40.0f), Vec2(-kMargin, 0.0f));
  // Two states driven by one flag: setting "clic" leads to "used" and clearing it leads back, so
  // the same button can be offered again.
  auto& animator = around.add<vq::Animator>();
  animator.addBool("clic");
  animator.addState("offered");
  animator.addState("used");
  animator.addTransition("offered", "used", "clic", true);
  animator.addTransition("used", "offered", "clic", false);
  menus.panelshowitem = &around;

  vq::SceneObject& button = widget(world, "btnitemfly", around, Vec2(0.5f), Vec2(kSide));
  // Entry 4 is the flight's row in the table; reordering the table would change this colour, while
  // the "J" below is written separately. The face is made a touch target so that the button can be
  // pressed.
  shape(button, kPowerLooks[4].colour, kSide * 0.25f).raycastTarget = true;
  button.add<vq::Button>().addListener(menus, "ClicOnFly");
  vq::SceneObject& rim = widget(world, "rim", button, Vec2(0.5f), Vec2(kSide));
  shape(rim, kWhite, kSide * 0.25f).ringThickness = 9.0f;
  vq::SceneObject& glyph = widget(world, "glyph", button, Vec2(0.5f), Vec2(kSide));
  text(glyph, 110.0f, kWhite, vq::Label::Align::Centre).text = "J";
  vq::SceneObject& badge = widget(world, "badge", button, Vec2(1.0f, 0.0f), Vec2(72.0f), Vec2(8.0f, -8.0f));
  shape(badge, Colour(0.1f, 0.1f, 0.15f, 0.9f), 36.0f);
  vq::SceneObject& count = widget(world, "CountItemFly", badge, Vec2(0.5f), Vec2(72.0f));
  menus.CountItemFly = &text(count, 46.0f, kWhite, vq::Label::Align::Centre);
  menus.btnitemfly = &button;
}
}  // namespace

void buildHud(vq::World& world, UImanager& menus) {
  vq::SceneObject& hud = world.create("hud");
  hud.add<vq::Canvas>();
  vq::SceneObject& panel = world.create("panelcoin", &hud);
  menus.panelcoin = &panel;
  counters(world, panel, menus);

  std::array<vq::Slider*, UImanager::kPowers> bars{};
  // Must follow the order of kPowerLooks, or a power would show another's icon and colour. Index
  // 1, for example, is panelsliderhut with the red "M". A new power needs an entry here too: a
  // missing one would be null and is dereferenced in the loop below.
  std::array<vq::ObjectRef*, UImanager::kPowers> panels{&menus.panelslidervan, &menus.panelsliderhut,
                                                        &menus.panelsliderx2, &menus.panelslidergiay,
                                                        &menus.panelsliderbay};
  vq::SceneObject& stack =
      widget(world, "timers", panel, kTopLeft, Vec2(kIconSide + 16.0f + kBarWidth, 0.0f), Vec2(kMargin, -40.0f));
  // The stack has no height of its own; its top-left corner is the fixed point from which the bars
  // hang.
  stack.get<vq::UiRect>()->pivot = kTopLeft;
  stack.add<TimerStack>().row = kBarRow;
  for (int i = 0; i < UImanager::kPowers; ++i) bars[i] = &timerBar(world, stack, kPowerLooks[i], *panels[i]);
  menus.timeriteam = bars[0];
  menus.timeriteamhut = bars[1];
  menus.timeriteamx2 = bars[2];
  menus.timeriteamgiay = bars[3];
  menus.timeriteambay = bars[4];

  headstart(world, panel, menus);
}
