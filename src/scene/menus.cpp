#include "scene/menus.h"

#include <string_view>

#include "core/Animator.h"
#include "core/Button.h"
#include "core/Canvas.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "scene/panel_kit.h"
#include "ui/UImanager.h"
#include "ui/openitrotxt.h"

namespace {
using vq::Colour;
using vq::Vec2;

using palette::kGold;
using palette::kGreen;
using palette::kKey;
using palette::kWhite;
constexpr Colour kBoard{0.75f, 0.3f, 0.95f, 1.0f};
constexpr Colour kShade{0.04f, 0.05f, 0.12f, 0.6f};

// The game's name, letter by letter, rising from the bottom of the loading screen and
// leaving to the left.
void introTitle(vq::World& world, vq::SceneObject& panel) {
  constexpr std::string_view kName = "VELQUOR";
  constexpr Vec2 kLetter{130.0f, 200.0f};
  constexpr Vec2 kBottomLeft{0.0f, 0.0f};
  vq::SceneObject& intro = fullScreen(world, "openitrotxt", panel);
  vq::Animator& machine = intro.add<vq::Animator>();
  machine.addBool("exir");
  machine.addState("open");
  machine.addState("exir");
  machine.addTransition("open", "exir", "exir", true);
  openitrotxt& effect = intro.add<openitrotxt>();
  machine.addEvent("open", 0.1f, effect, "startopen");
  // Off once the letters have gone.
  machine.addEvent("exir", 2.0f, effect, "off");
  vq::SceneObject& load = fullScreen(world, "load", intro);
  effect.load = &load;
  const float left = (1080.0f - kLetter.x * static_cast<float>(kName.size())) * 0.5f;
  for (size_t i = 0; i < kName.size(); ++i) {
    vq::SceneObject& letter =
        widget(world, "letter", load, kBottomLeft, kLetter, Vec2(left + kLetter.x * static_cast<float>(i), 0.0f));
    text(letter, 190.0f, kGold, vq::Label::Align::Centre).text = kName.substr(i, 1);
  }
}

// The loading screen: the intro title over a dark screen and the bar that fills in 5 s.
void loadingScreen(vq::World& world, vq::SceneObject& canvas, UImanager& menus) {
  vq::SceneObject& panel = fullScreen(world, "paneloading", canvas);
  shape(panel, Colour(0.05f, 0.06f, 0.14f, 1.0f), 0.0f, true);
  introTitle(world, panel);
  vq::SceneObject& caption = widget(world, "caption", panel, Vec2(0.5f, 0.3f), Vec2(800.0f, 70.0f));
  text(caption, 54.0f, kWhite, vq::Label::Align::Centre).text = "Loading...";

  constexpr Vec2 kBar{760.0f, 44.0f};
  vq::SceneObject& track = widget(world, "loadingbar", panel, Vec2(0.5f, 0.25f), kBar);
  shape(track, Colour(1.0f, 1.0f, 1.0f, 0.18f), kBar.y * 0.5f);
  vq::SceneObject& fill = widget(world, "mainloadingslider", track, Vec2(0.5f), kBar);
  vq::Image& bar = shape(fill, kGold, kBar.y * 0.5f);
  bar.fillAmount = 0.0f;
  menus.paneloading = &panel;
  menus.mainloadingslider = &bar;
}

// A counter of the main menu: a round icon in its colour with its letter, and the number.
vq::Label& counter(vq::World& world, vq::SceneObject& row, std::string_view name, float x, Colour colour,
                   std::string_view glyph) {
  constexpr float kIcon = 76.0f;
  vq::SceneObject& box = widget(world, name, row, Vec2(0.0f, 0.5f), Vec2(320.0f, 96.0f), Vec2(x, 0.0f));
  shape(box, kShade, 48.0f);
  vq::SceneObject& icon = widget(world, "icon", box, Vec2(0.0f, 0.5f), Vec2(kIcon), Vec2(10.0f, 0.0f));
  shape(icon, colour, kIcon * 0.5f);
  vq::SceneObject& letter = widget(world, "glyph", icon, Vec2(0.5f), Vec2(kIcon));
  text(letter, 48.0f, kWhite, vq::Label::Align::Centre).text = glyph;
  vq::SceneObject& number = widget(world, "count", box, Vec2(1.0f, 0.5f), Vec2(210.0f, 96.0f), Vec2(-24.0f, 0.0f));
  return text(number, 64.0f, colour, vq::Label::Align::End);
}

// The main menu: the coins, keys and boards along the top, the best score, the game's
// name, and the big play button in the lower half, clear of the character in the middle.
void mainMenu(vq::World& world, vq::SceneObject& canvas, UImanager& menus) {
  vq::SceneObject& panel = fullScreen(world, "panelmain", canvas);
  vq::Animator& entrance = panel.add<vq::Animator>();
  entrance.addState("shown");
  entrance.setEnabled(false);
  menus.panelmain = &panel;
  menus.uianimstart = &entrance;

  vq::SceneObject& row = widget(world, "counters", panel, Vec2(0.5f, 1.0f), Vec2(1000.0f, 96.0f), Vec2(0, -60.0f));
  menus.showcoin = &counter(world, row, "showcoin", 0.0f, kGold, "C");
  menus.showkey = &counter(world, row, "showkey", 340.0f, kKey, "K");
  menus.showvan = &counter(world, row, "showvan", 680.0f, kBoard, "H");

  vq::SceneObject& best = widget(world, "ShowHighscor3D", panel, Vec2(0.5f, 0.86f), Vec2(900.0f, 90.0f));
  menus.ShowHighscor3D = &text(best, 72.0f, kWhite, vq::Label::Align::Centre);
  vq::SceneObject& title = widget(world, "title", panel, Vec2(0.5f, 0.76f), Vec2(1000.0f, 200.0f));
  text(title, 170.0f, kGold, vq::Label::Align::Centre).text = "VELQUOR";

  vq::Button& play = button(world, "btnplay", panel, Vec2(0.5f, 0.2f), Vec2(560.0f, 200.0f), Vec2(0.0f), "PLAY",
                            {.colour = kGreen, .fontSize = 120.0f, .rim = 10.0f});
  play.addListener(menus, "play");
  menus.btnplay = &play.object();
  button(world, "btnsetinginthemain", panel, Vec2(0.5f, 0.09f), Vec2(360.0f, 110.0f), Vec2(0.0f), "Settings",
         {.colour = kShade, .fontSize = 60.0f})
      .addListener(menus, "cliconthesetting");
  panel.setActive(false);
}
}  // namespace

void buildMenus(vq::World& world, UImanager& menus) {
  vq::SceneObject& canvas = world.create("menus");
  canvas.add<vq::Canvas>().sortOrder = 10;
  mainMenu(world, canvas, menus);
  loadingScreen(world, canvas, menus);
  menus.camerafolow = world.find("Perencamera");
}
