#include "scene/gameover.h"

#include <string_view>

#include "core/Animator.h"
#include "core/Button.h"
#include "core/Canvas.h"
#include "core/MeshRenderer.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "run/Playermuving.h"
#include "scene/character.h"
#include "scene/looks/Looks.h"
#include "scene/looks/MeshKit.h"
#include "scene/panel_kit.h"
#include "ui/NewHighscore.h"
#include "ui/PanelModels.h"
#include "ui/ShowCcterlost.h"
#include "ui/ShowCharacterinmenulost.h"
#include "ui/UImanager.h"

namespace {
using vq::Colour;
using vq::Vec2;

using namespace palette;
constexpr Colour kCard{0.06f, 0.07f, 0.16f, 0.92f};
// Over what the camera sees near it: the screens' 3D figures show through.
constexpr Colour kSeeThrough{0.03f, 0.04f, 0.1f, 0.3f};

// A round key icon with its letter.
void keyIcon(vq::World& world, vq::SceneObject& parent, Vec2 anchor, float side, Vec2 offset = Vec2(0.0f)) {
  vq::SceneObject& icon = widget(world, "keyicon", parent, anchor, Vec2(side), offset);
  shape(icon, kKey, side * 0.5f);
  vq::SceneObject& letter = widget(world, "glyph", icon, Vec2(0.5f), Vec2(side));
  text(letter, side * 0.6f, kWhite).text = "K";
}

// A pill of what the player owns, its icon at the left added by the caller.
vq::SceneObject& ownedPill(vq::World& world, vq::SceneObject& panel, Vec2 anchor, Vec2 offset) {
  vq::SceneObject& pill = widget(world, "owned", panel, anchor, Vec2(520.0f, 100.0f), offset);
  shape(pill, shade(0.7f), 50.0f);
  return pill;
}

// The number of an owned pill, at its right.
vq::Label& ownedCount(vq::World& world, vq::SceneObject& pill, std::string_view name, Colour colour) {
  vq::SceneObject& count = widget(world, name, pill, Vec2(1.0f, 0.5f), Vec2(400.0f, 100.0f), Vec2(-30.0f, 0));
  return text(count, 70.0f, colour, vq::Label::Align::End);
}

// The revive offer: the countdown ring round the key button with the price in it, the
// keys owned below, and the video button, shown only while a video can be shown.
void reviveOffer(vq::World& world, vq::SceneObject& canvas, UImanager& menus) {
  vq::SceneObject& panel = cover(world, "panelseleckey", canvas, dim(0.55f));
  menus.panelseleckey = &panel;

  vq::SceneObject& title = widget(world, "title", panel, Vec2(0.5f, 0.72f), Vec2(1000.0f, 150.0f));
  text(title, 130.0f, kWhite).text = "SAVE ME!";

  constexpr float kRing = 460.0f, kKeyButton = 340.0f;
  vq::SceneObject& back = widget(world, "ringback", panel, Vec2(0.5f), Vec2(kRing));
  shape(back, Colour(1.0f, 1.0f, 1.0f, 0.2f), kRing * 0.5f).ringThickness = 30.0f;
  vq::SceneObject& ringObject = widget(world, "testmslider", back, Vec2(0.5f), Vec2(kRing));
  vq::Image& ring = shape(ringObject, kGold, kRing * 0.5f);
  ring.ringThickness = 30.0f;
  ring.fill = vq::Image::Fill::Radial;
  menus.testmslider = &ring;

  vq::SceneObject& keys = widget(world, "savemekeybtn", back, Vec2(0.5f), Vec2(kKeyButton));
  shape(keys, kKey, kKeyButton * 0.5f, true);
  keys.add<vq::Button>().addListener(menus, "ontheseleckey");
  keyIcon(world, keys, Vec2(0.5f, 0.72f), 110.0f);
  vq::SceneObject& price = widget(world, "yourkeyneed", keys, Vec2(0.5f, 0.3f), Vec2(kKeyButton, 150.0f));
  menus.yourkeyneed = &text(price, 140.0f, kWhite);

  vq::SceneObject& owned = ownedPill(world, panel, Vec2(0.5f, 0.33f), Vec2(0.0f));
  keyIcon(world, owned, Vec2(0.0f, 0.5f), 76.0f, Vec2(12.0f, 0.0f));
  menus.yourkey = &ownedCount(world, owned, "yourkey", kKey);

  vq::Button& watch = button(world, "savemevid", panel, Vec2(0.5f, 0.22f), Vec2(520.0f, 130.0f), Vec2(0.0f),
                             "WATCH VIDEO", ButtonLook::rimmed(kGreen));
  watch.addListener(menus, "onthevideobutton");
  vq::SceneObject& video = watch.object();
  video.setActive(false);
  vq::SceneObject& message = widget(world, "Information", panel, Vec2(0.5f, 0.14f), Vec2(1000.0f, 80.0f));
  menus.Information = &text(message, 60.0f, kWhite);
  message.setActive(false);

  if (Playermuving* player = world.instance<Playermuving>()) {
    player->savemekeybtn = &keys;
    player->savemevid = &video;
  }
  panel.setActive(false);
}

// Over the offer: not enough keys for the revive; the countdown waits until it is closed.
void notEnoughKeys(vq::World& world, vq::SceneObject& canvas, UImanager& menus) {
  vq::SceneObject& panel = cover(world, "notinapkey", canvas, Colour(0.0f, 0.0f, 0.0f, 0.5f));
  vq::SceneObject& card = widget(world, "card", panel, Vec2(0.5f), Vec2(860.0f, 480.0f));
  shape(card, kCard, 40.0f);
  vq::SceneObject& line = widget(world, "message", card, Vec2(0.5f, 0.72f), Vec2(800.0f, 100.0f));
  text(line, 76.0f, kWhite).text = "NOT ENOUGH KEYS";
  button(world, "Hidenotinnapkey", card, Vec2(0.5f, 0.22f), Vec2(360.0f, 130.0f), Vec2(0.0f), "OK",
         ButtonLook::rimmed(kKey))
      .addListener(menus, "Hidenotinnapkey");
  menus.notinapkey = &panel;
  panel.setActive(false);
}

// What the results and the new-best screen show in 3D stands in front of the camera,
// which then draws no further than 3 units: it sees these and none of the track.
constexpr float kNearViewDepth = 2.4f;
constexpr float kFigureScale = 0.5f, kSignScale = 0.4f;
constexpr vq::Vec3 kGoldBody{1.0f, 0.75f, 0.15f};
constexpr vq::Vec3 kGoldGlow{0.35f, 0.25f, 0.03f};

void castNoShadows(vq::SceneObject& o) {
  for (const auto& c : o.components())
    if (auto* r = dynamic_cast<vq::MeshRenderer*>(c.get())) r->castsShadow = false;
  for (vq::SceneObject* child : o.children()) castNoShadows(*child);
}

// One model of each character, facing the camera, standing on its own; the menu screens'
// figures cast no shadows on the track far below.
vq::SceneObject& characterModels(vq::World& world, vq::SceneObject& parent, std::string_view name) {
  vq::SceneObject& models = addJoint(world, parent, name, vq::Vec3(0.0f));
  models.setLocalEulerAngles({0.0f, 180.0f, 0.0f});
  for (const char* look : {"nvchinh", "nvgirl", "nvgau", "santa"}) {
    vq::SceneObject& model = world.create(look, &models);
    addCharacterStates(model.add<vq::Animator>());
    addCharacterLook(model, look);
  }
  castNoShadows(models);
  models.add<ShowCharacterinmenulost>().allplayer = &models;
  return models;
}

// The character on the results, between the score and play again.
void resultsCharacter(vq::World& world, vq::SceneObject& eye, UImanager& menus) {
  vq::SceneObject& holder = addJoint(world, eye, "showPlayeronlost", {0.0f, -0.6f, kNearViewDepth});
  holder.setLocalScale(vq::Vec3(kFigureScale));
  characterModels(world, holder, "models");
  holder.setActive(false);
  menus.showPlayeronlost = &holder;
}

// The new-best sign: the selected character on a golden stand before a golden board,
// gliding in towards the camera.
vq::SceneObject* newBestSign(vq::World& world, UImanager& menus) {
  vq::SceneObject* eye = world.find("MainCamera");
  if (!eye) return nullptr;
  constexpr float kStart = kNearViewDepth + 0.4f;  // it stops 0.5 nearer
  vq::SceneObject& sign = addJoint(world, *eye, "NewHighscore", {0.0f, -0.35f, kStart});
  sign.setLocalScale(vq::Vec3(kSignScale));
  vq::SceneObject& target =
      addJoint(world, *eye, "getnewPosition", {0.0f, -0.35f, kStart - 0.5f - NewHighscore::kStopWithin});
  sign.add<NewHighscore>().getnewPosition = &target;
  addShape(sign, vq::Shape::Cylinder, {1.5f, 0.2f, 1.5f}, {0.0f, -0.1f, 0.0f}, kGoldBody).material.emissive = kGoldGlow;
  addShape(sign, vq::Shape::Box, {2.6f, 2.1f, 0.1f}, {0.0f, 1.15f, 0.55f}, kGoldBody).material.emissive = kGoldGlow;
  addShape(sign, vq::Shape::Box, {2.3f, 1.8f, 0.1f}, {0.0f, 1.15f, 0.5f}, {0.1f, 0.12f, 0.3f});
  for (float x : {-1.3f, 1.3f})
    for (float y : {0.1f, 2.2f})
      addShape(sign, vq::Shape::Sphere, vq::Vec3(0.28f), {x, y, 0.45f}, kGoldBody).material.emissive = kGoldGlow;
  menus.Lischaracter = &characterModels(world, sign, "Lischaracter");
  sign.setActive(false);
  return &sign;
}

// A line of the results: its name over its number.
vq::Label& resultLine(vq::World& world, vq::SceneObject& card, std::string_view name, std::string_view caption, float y,
                      Colour colour) {
  vq::SceneObject& title = widget(world, "caption", card, Vec2(0.5f, y + 0.2f), Vec2(800.0f, 70.0f));
  text(title, 56.0f, kFaded).text = caption;
  vq::SceneObject& number = widget(world, name, card, Vec2(0.5f, y), Vec2(800.0f, 140.0f));
  vq::Label& value = text(number, 130.0f, colour);
  value.text = "0";
  return value;
}

// The results: the score and the run's coins counting up, the coins owned, play again
// and home.
void results(vq::World& world, vq::SceneObject& canvas, UImanager& menus) {
  vq::SceneObject& panel = cover(world, "panellost", canvas, kSeeThrough);
  menus.panellost = &panel;

  vq::SceneObject& card = widget(world, "card", panel, Vec2(0.5f, 0.88f), Vec2(920.0f, 520.0f));
  shape(card, kCard, 48.0f);
  menus.yourcoinmuvingnow = &resultLine(world, card, "yourcoinmuvingnow", "SCORE", 0.6f, kWhite);
  menus.yourcoinnow = &resultLine(world, card, "yourcoinnow", "COINS", 0.14f, kGold);

  vq::SceneObject& owned = ownedPill(world, panel, Vec2(0.5f, 1.0f), Vec2(0, -60.0f));
  vq::SceneObject& coin = widget(world, "coinicon", owned, Vec2(0.0f, 0.5f), Vec2(76.0f), Vec2(12.0f, 0.0f));
  shape(coin, kGold, 38.0f);
  menus.yourcoin = &ownedCount(world, owned, "yourcoin", kGold);

  vq::SceneObject& again = widget(world, "Playagainshowhide", panel, Vec2(0.5f, 0.06f), Vec2(1000.0f, 440.0f));
  button(world, "btnplayagain", again, Vec2(0.5f, 1.0f), Vec2(720.0f, 200.0f), Vec2(0.0f), "PLAY AGAIN",
         ButtonLook::rimmed(kGreen))
      .addListener(menus, "playAgain");
  button(world, "btnhome", again, Vec2(0.5f, 0.0f), Vec2(420.0f, 140.0f), Vec2(0.0f), "HOME", ButtonLook::rimmed(kKey))
      .addListener(menus, "gotohome");
  menus.Playagainshowhide = &again;
  panel.setActive(false);
  if (vq::SceneObject* eye = world.find("MainCamera")) {
    resultsCharacter(world, *eye, menus);
    panel.add<ShowCcterlost>();
  }
}

// The new-best screen: the banner with the score over the sign, and a tap anywhere goes
// on to the results.
void newBest(vq::World& world, vq::SceneObject& canvas, UImanager& menus) {
  vq::SceneObject& screen = cover(world, "opennewHideSocore", canvas, kSeeThrough);
  screen.add<vq::Button>().addListener(menus, "tabtabcontinued");
  vq::SceneObject& hint = widget(world, "taptocontinue", screen, Vec2(0.5f, 0.2f), Vec2(1000.0f, 80.0f));
  text(hint, 64.0f, kWhite).text = "TAP TO CONTINUE";
  menus.opennewHideSocore = &screen;
  screen.setActive(false);
  if (vq::SceneObject* sign = newBestSign(world, menus)) screen.add<PanelModels>().models = sign;

  vq::SceneObject& banner = widget(world, "newcoinmaxmung", canvas, Vec2(0.5f, 0.87f), Vec2(1000.0f, 380.0f));
  shape(banner, kCard, 48.0f);
  vq::SceneObject& title = widget(world, "title", banner, Vec2(0.5f, 0.78f), Vec2(960.0f, 130.0f));
  text(title, 110.0f, kGold).text = "NEW HIGH SCORE!";
  vq::SceneObject& score = widget(world, "newsoccoretxt", banner, Vec2(0.5f, 0.3f), Vec2(960.0f, 180.0f));
  menus.newsoccoretxt = &text(score, 170.0f, kWhite);
  menus.newcoinmaxmung = &banner;
  banner.setActive(false);
}
}  // namespace

void buildGameOver(vq::World& world, UImanager& menus) {
  vq::SceneObject& canvas = world.create("gameover");
  canvas.add<vq::Canvas>().sortOrder = 20;
  reviveOffer(world, canvas, menus);
  results(world, canvas, menus);
  newBest(world, canvas, menus);
  notEnoughKeys(world, canvas, menus);
  vq::SceneObject& black = cover(world, "waitblackscreen", canvas, Colour(0.0f, 0.0f, 0.0f, 1.0f));
  menus.waitblackscreen = &black;
  black.setActive(false);
}
