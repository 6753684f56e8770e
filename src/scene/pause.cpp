/*
 * Builds the pause widgets once and wires them to two controllers. A new object holds the
 * inthepanelpause component; the buttons call methods by name on it or on UImanager, and the
 * panels, the countdown and the pause button are stored in fields of the two, through which they
 * are reached afterwards. The panels and the countdown start hidden, while the pause button starts
 * active inside the in-run display. The menus' panelcoin and panelshowitem have to be set before
 * the build, as both are read here.
 */
#include "scene/pause.h"

#include <string_view>

#include "core/Button.h"
#include "core/Canvas.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "scene/panel_kit.h"
#include "ui/Delaystart.h"
#include "ui/UImanager.h"
#include "ui/inthepanelpause.h"

namespace {
using vq::Colour;
using vq::Vec2;

// Over the in-run display; the settings also over the main menu.
constexpr int kPauseOrder = 10, kSettingsOrder = 30;
using palette::kBlue;
using palette::kGrey;
using palette::kRed;
using palette::kWhite;
constexpr Colour kBackdrop = palette::dim(0.6f);
constexpr Colour kCard{0.12f, 0.14f, 0.24f, 1.0f};
constexpr Colour kGreen{0.2f, 0.75f, 0.35f, 1.0f};

// A panel over the backdrop: its card and its title.
vq::SceneObject& card(vq::World& world, vq::SceneObject& panel, Vec2 size, std::string_view title) {
  return titledCard(world, "card", panel, size, kCard, title, 110.0f);
}

// The pause button in the in-run display's top left corner, above the timer bars.
void pauseButton(vq::World& world, UImanager& menus, inthepanelpause& pause) {
  // Without the in-run display there is nothing to hang the button on: BtnPause is then left as it
  // was, and the rest of the pause is still built.
  vq::SceneObject* display = menus.panelcoin.get();
  if (!display) return;
  constexpr float kSide = 130.0f;
  vq::SceneObject& o = widget(world, "BtnPause", *display, Vec2(0.5f, 1.0f), Vec2(kSide), Vec2(0.0f, -100.0f));
  shape(o, Colour(0.05f, 0.05f, 0.1f, 0.55f), kSide * 0.5f, true);
  o.add<vq::Button>().addListener(pause, "pause");
  // With centres 20 either side of the middle, the 22 wide bars cover -31 to -9 and 9 to 31, which
  // leaves a gap of 18.
  for (float x : {-20.0f, 20.0f})
    shape(widget(world, "bar", o, Vec2(0.5f), Vec2(22.0f, 64.0f), Vec2(x, 0.0f)), kWhite, 6.0f);
  menus.BtnPause = &o;
}

// Resume, the settings, and home, which leaves the run as the results' home does.
void pausePanel(vq::World& world, vq::SceneObject& canvas, inthepanelpause& pause) {
  vq::SceneObject& panel = cover(world, "panelpause", canvas, kBackdrop);
  vq::SceneObject& box = card(world, panel, Vec2(820.0f, 1000.0f), "Paused");
  constexpr Vec2 kButton{560.0f, 160.0f};
  button(world, "btnresume", box, Vec2(0.5f), kButton, Vec2(0.0f, 150.0f), "Resume", ButtonLook::plain(kGreen))
      .addListener(pause, "Resume");
  button(world, "btnsetinginpause", box, Vec2(0.5f), kButton, Vec2(0.0f, -50.0f), "Settings", ButtonLook::plain(kBlue))
      .addListener(pause, "OnenMenuSetting");
  button(world, "btnhome", box, Vec2(0.5f), kButton, Vec2(0.0f, -250.0f), "Home", ButtonLook::plain(kGrey))
      .addListener(pause, "Home");
  panel.setActive(false);
  pause.panelpause = &panel;
}

// The countdown hangs on the canvas and not on the pause panel, so it can show while that panel is
// hidden. Delaystart gets the caption, which reads "3" until it is changed.
void countdown(vq::World& world, vq::SceneObject& canvas, inthepanelpause& pause) {
  vq::SceneObject& o = widget(world, "showtextwhait", canvas, Vec2(0.5f), Vec2(500.0f));
  auto& beats = o.add<Delaystart>();
  beats.delaysecon = &caption(world, o, "delaysecon", "3", 360.0f);
  o.setActive(false);
  pause.showtextwhait = &o;
}

// The sound switch: a round button that shows a speaker on or off, with its words under.
void settingsPanel(vq::World& world, vq::SceneObject& canvas, UImanager& menus, inthepanelpause& pause) {
  vq::SceneObject& panel = cover(world, "panelseting", canvas, kBackdrop);
  vq::SceneObject& box = card(world, panel, Vec2(820.0f, 900.0f), "Settings");
  constexpr float kSide = 240.0f;
  vq::SceneObject& sound = widget(world, "btnsound", box, Vec2(0.5f), Vec2(kSide), Vec2(0.0f, 60.0f));
  shape(sound, kCard, kSide * 0.5f, true);
  sound.add<vq::Button>().addListener(menus, "changesound");
  // Both discs sit on the same centre at the button's full size and are left active here. The
  // menus get a reference to each, so that one can be hidden to show the other.
  vq::SceneObject& on = widget(world, "showmysound", sound, Vec2(0.5f), Vec2(kSide));
  shape(on, kGreen, kSide * 0.5f);
  caption(world, on, "glyph", "ON", 90.0f);
  vq::SceneObject& off = widget(world, "notshowsound", sound, Vec2(0.5f), Vec2(kSide));
  shape(off, kGrey, kSide * 0.5f);
  caption(world, off, "glyph", "OFF", 90.0f);
  vq::SceneObject& words = widget(world, "showsown", box, Vec2(0.5f), Vec2(700.0f, 110.0f), Vec2(0.0f, -150.0f));
  menus.showsown = &caption(world, words, "text", "Sound On", 80.0f);
  button(world, "btnclosesetting", box, Vec2(0.5f), Vec2(420.0f, 140.0f), Vec2(0.0f, -300.0f), "Close",
         ButtonLook::plain(kRed))
      .addListener(menus, "closeonthesetting");
  menus.showmysound = &on;
  menus.notshowsound = &off;
  panel.setActive(false);
  // The menus and the pause hold the same panel, so hiding it through one hides it for the other
  // too.
  menus.showsetting = &panel;
  pause.panelseting = &panel;
}
}  // namespace

void buildPause(vq::World& world, UImanager& menus) {
  vq::SceneObject& holder = world.create("inthepanelpause");
  auto& pause = holder.add<inthepanelpause>();
  pause.panelshowitem = menus.panelshowitem;
  pauseButton(world, menus, pause);

  vq::SceneObject& pauseCanvas = world.create("pausecanvas");
  pauseCanvas.add<vq::Canvas>().sortOrder = kPauseOrder;
  pausePanel(world, pauseCanvas, pause);
  countdown(world, pauseCanvas, pause);

  // A canvas of its own, since the order is set per canvas: at 30 the settings cover the pause
  // panel at 10 when they are opened from it.
  vq::SceneObject& settingsCanvas = world.create("settingscanvas");
  settingsCanvas.add<vq::Canvas>().sortOrder = kSettingsOrder;
  settingsPanel(world, settingsCanvas, menus, pause);
}
