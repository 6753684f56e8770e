#include "scene/menus.h"

#include <string_view>

#include "core/Animator.h"
#include "core/Button.h"
#include "core/Canvas.h"
#include "core/LiveOperation.h"
#include "core/Log.h"
#include "core/UiRect.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "scene/looks/MeshKit.h"
#include "scene/panel_kit.h"
#include "ui/PanelModels.h"
#include "ui/UImanager.h"
#include "ui/WidgetOnPoint.h"
#include "ui/openitrotxt.h"
#include "ui/swipe_menu.h"

namespace {
using vq::Colour;
using vq::Vec2;

using namespace palette;
constexpr Colour kBoard{0.75f, 0.3f, 0.95f, 1.0f};
constexpr Colour kShade = shade(0.6f);
constexpr Colour kShopColour{0.95f, 0.55f, 0.1f, 1.0f};
constexpr Colour kDailyColour{0.9f, 0.3f, 0.45f, 1.0f};
// The side columns: two buttons each, level with the character, near the screen's edges.
constexpr Vec2 kColumn{380.0f, 420.0f};
constexpr Vec2 kSideButton{360.0f, 130.0f};
constexpr float kColumnInset = 20.0f;
constexpr Vec2 kSmallButton{360.0f, 110.0f};
constexpr float kEntranceSeconds = 0.4f;
// Where the best score's sign stands, and its looks.
constexpr vq::Vec3 kHighScoreSign{-2.8f, 0.0f, -18.0f};
constexpr vq::Vec3 kSignPost{0.35f, 0.35f, 0.4f};
constexpr vq::Vec3 kSignFrame{1.0f, 0.75f, 0.15f};
constexpr vq::Vec3 kSignGlow{0.3f, 0.22f, 0.03f};
constexpr vq::Vec3 kSignFace{0.08f, 0.1f, 0.25f};

// The game's name, letter by letter, rising from the bottom of the loading screen and
// leaving to the left.
void introTitle(vq::World& world, vq::SceneObject& panel) {
  constexpr std::string_view kName = "VELQUOR";
  constexpr Vec2 kLetter{130.0f, 200.0f};
  // From the bottom's middle, so that the name stays centred in a window of any shape.
  constexpr Vec2 kBottomCentre{0.5f, 0.0f};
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
  const float first = -kLetter.x * static_cast<float>(kName.size() - 1) * 0.5f;
  for (size_t i = 0; i < kName.size(); ++i) {
    vq::SceneObject& letter =
        widget(world, "letter", load, kBottomCentre, kLetter, Vec2(first + kLetter.x * static_cast<float>(i), 0.0f));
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
  return balance(world, name, row, Vec2(0.0f, 0.5f), Vec2(320.0f, 96.0f), Vec2(x, 0.0f), kShade, colour, glyph);
}

// The best score's sign, standing beside the track behind the character in the menu
// view, shown with the main menu; the label over the middle of its face, "face", is the
// main menu's.
vq::SceneObject& highScoreSign(vq::World& world) {
  vq::SceneObject& sign = world.create("highscoresign");
  sign.setPosition(kHighScoreSign);
  for (float x : {-1.8f, 1.8f}) addShape(sign, vq::Shape::Box, {0.18f, 4.2f, 0.18f}, {x, 2.1f, 0.0f}, kSignPost);
  addShape(sign, vq::Shape::Box, {4.3f, 1.6f, 0.12f}, {0.0f, 4.0f, 0.0f}, kSignFrame).material.emissive = kSignGlow;
  addShape(sign, vq::Shape::Box, {4.0f, 1.3f, 0.12f}, {0.0f, 4.0f, 0.03f}, kSignFace);
  addJoint(world, sign, "face", {0.0f, 4.0f, 0.1f});
  sign.setActive(false);
  return sign;
}

// A main-menu button of the columns either side of the character.
vq::Button& sideButton(vq::World& world, std::string_view name, vq::SceneObject& column, float y,
                       std::string_view words, Colour colour) {
  return button(world, name, column, Vec2(0.5f, y), kSideButton, Vec2(0.0f), words,
                {.colour = colour, .fontSize = 48.0f, .rim = 6.0f});
}

// Calls an operation of a component that another part of the game adds to the scene.
void callLive(vq::World& world, std::string_view type, std::string_view operation) {
  vq::Component* target = vq::findLive(world, type);
  if (!target || !target->invoke(operation)) vq::log("Main menu: no live ", type, ".", operation);
}

// The columns of the main menu's smaller buttons: the shop and the showroom on the left,
// the daily rewards and the hoverboard offer on the right.
void sideColumns(vq::World& world, vq::SceneObject& panel, UImanager& menus) {
  vq::SceneObject& left = widget(world, "leftbuttons", panel, Vec2(0.0f, 0.5f), kColumn, Vec2(kColumnInset, 0.0f));
  vq::Button& shop = sideButton(world, "btn1", left, 0.8f, "SHOP", kShopColour);
  shop.addListener(menus, "onpenshop");
  vq::Button& room = sideButton(world, "btn2", left, 0.2f, "CHARACTERS", palette::kBlue);
  room.addListener([&world] { callLive(world, "Showandhide", "backcameratobehigh"); });

  vq::SceneObject& right = widget(world, "rightbuttons", panel, Vec2(1.0f, 0.5f), kColumn, Vec2(-kColumnInset, 0.0f));
  vq::Button& daily = sideButton(world, "btn4", right, 0.8f, "DAILY", kDailyColour);
  daily.addListener(menus, "openDailyRewards");
  vq::Button& boards = sideButton(world, "btn3", right, 0.2f, "BOARDS", kBoard);
  boards.addListener(menus, "openbuyvan");

  menus.btn1 = &shop.object();
  menus.btn2 = &room.object();
  menus.btn3 = &boards.object();
  menus.btn4 = &daily.object();
}

// The entrance: the counters drop in from the top, the columns slide in from the sides
// and the play button rises from the bottom; at rest they stand where they were built.
void entrance(vq::Animator& machine, const vq::SceneObject& panel) {
  machine.addState("enter");
  const auto slide = [&](std::string_view path, Vec2 away) {
    const vq::SceneObject* o = panel.findChild(path);
    if (!o) return;
    const vq::Vec3 rest = o->localPosition();
    const vq::Vec3 start = rest + vq::Vec3(away, 0.0f);
    machine.addPath("enter", path, {{0.0f, start, vq::Vec3(0.0f)}, {kEntranceSeconds, rest, vq::Vec3(0.0f)}});
  };
  slide("counters", Vec2(0.0f, 300.0f));
  slide("leftbuttons", Vec2(-kColumn.x - kColumnInset, 0.0f));
  slide("rightbuttons", Vec2(kColumn.x + kColumnInset, 0.0f));
  slide("btnplay", Vec2(0.0f, -700.0f));
  slide("btn5", Vec2(0.0f, -700.0f));
  slide("btnsetinginthemain", Vec2(0.0f, -700.0f));
  machine.setEnabled(false);
}

// The main menu: the coins, keys and boards along the top, the best score, the game's
// name, the side columns either side of the character in the middle, and the big play
// button in the lower half over the character carousel's button and the settings.
void mainMenu(vq::World& world, vq::SceneObject& canvas, UImanager& menus) {
  vq::SceneObject& panel = fullScreen(world, "panelmain", canvas);
  menus.panelmain = &panel;

  vq::SceneObject& row = widget(world, "counters", panel, Vec2(0.5f, 1.0f), Vec2(1000.0f, 96.0f), Vec2(0, -60.0f));
  menus.showcoin = &counter(world, row, "showcoin", 0.0f, kGold, "C");
  menus.showkey = &counter(world, row, "showkey", 340.0f, kKey, "K");
  menus.showvan = &counter(world, row, "showvan", 680.0f, kBoard, "H");

  vq::SceneObject& best = widget(world, "ShowHighscor3D", panel, Vec2(0.0f), Vec2(900.0f, 90.0f));
  best.get<vq::UiRect>()->pivot = Vec2(0.5f);
  menus.ShowHighscor3D = &text(best, 64.0f, kGold, vq::Label::Align::Centre);
  vq::SceneObject& sign = highScoreSign(world);
  best.add<WidgetOnPoint>().point = sign.findChild("face");
  vq::SceneObject& title = widget(world, "title", panel, Vec2(0.5f, 0.76f), Vec2(1000.0f, 200.0f));
  text(title, 170.0f, kGold, vq::Label::Align::Centre).text = "VELQUOR";

  sideColumns(world, panel, menus);

  vq::Button& play = button(world, "btnplay", panel, Vec2(0.5f, 0.2f), Vec2(560.0f, 200.0f), Vec2(0.0f), "PLAY",
                            {.colour = kGreen, .fontSize = 120.0f, .rim = 10.0f});
  play.addListener(menus, "play");
  menus.btnplay = &play.object();
  vq::Button& carousel = button(world, "btn5", panel, Vec2(0.5f, 0.09f), kSmallButton, Vec2(-210.0f, 0.0f), "HEROES",
                                {.colour = kShade, .fontSize = 60.0f});
  carousel.addListener([&world] { showCharacterCarousel(world, true); });
  menus.btn5 = &carousel.object();
  button(world, "btnsetinginthemain", panel, Vec2(0.5f, 0.09f), kSmallButton, Vec2(210.0f, 0.0f), "Settings",
         {.colour = kShade, .fontSize = 60.0f})
      .addListener(menus, "cliconthesetting");

  vq::Animator& machine = panel.add<vq::Animator>();
  entrance(machine, panel);
  menus.uianimstart = &machine;
  panel.setActive(false);
  panel.add<PanelModels>().models = &sign;
}
}  // namespace

void buildMenus(vq::World& world, UImanager& menus) {
  vq::SceneObject& canvas = world.create("menus");
  canvas.add<vq::Canvas>().sortOrder = 10;
  mainMenu(world, canvas, menus);
  loadingScreen(world, canvas, menus);
  menus.camerafolow = world.find("Perencamera");
}
