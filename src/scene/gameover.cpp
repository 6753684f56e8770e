#include "scene/gameover.h"

#include <string_view>

#include "core/Button.h"
#include "core/Canvas.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "run/Playermuving.h"
#include "scene/panel_kit.h"
#include "ui/UImanager.h"

namespace {
using vq::Colour;
using vq::Vec2;

using palette::kGold;
using palette::kGreen;
using palette::kKey;
using palette::kWhite;
constexpr Colour kCard{0.06f, 0.07f, 0.16f, 0.92f};

// The game over's buttons: rounded in their colour with a white rim.
constexpr ButtonLook rimmed(Colour colour) {
  return {.colour = colour, .rim = 8.0f};
}

// A round key icon with its letter.
void keyIcon(vq::World& world, vq::SceneObject& parent, Vec2 anchor, float side, Vec2 offset = Vec2(0.0f)) {
  vq::SceneObject& icon = widget(world, "keyicon", parent, anchor, Vec2(side), offset);
  shape(icon, kKey, side * 0.5f);
  vq::SceneObject& letter = widget(world, "glyph", icon, Vec2(0.5f), Vec2(side));
  text(letter, side * 0.6f, kWhite).text = "K";
}

// The revive offer: the countdown ring round the key button with the price in it, the
// keys owned below, and the video button, shown only while a video can be shown.
void reviveOffer(vq::World& world, vq::SceneObject& canvas, UImanager& menus) {
  vq::SceneObject& panel = fullScreen(world, "panelseleckey", canvas);
  shape(panel, Colour(0.0f, 0.0f, 0.05f, 0.55f), 0.0f, true);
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

  vq::SceneObject& owned = widget(world, "owned", panel, Vec2(0.5f, 0.33f), Vec2(520.0f, 100.0f));
  shape(owned, Colour(0.04f, 0.05f, 0.12f, 0.7f), 50.0f);
  keyIcon(world, owned, Vec2(0.0f, 0.5f), 76.0f, Vec2(12.0f, 0.0f));
  vq::SceneObject& count = widget(world, "yourkey", owned, Vec2(1.0f, 0.5f), Vec2(400.0f, 100.0f), Vec2(-30.0f, 0));
  vq::Label& countText = text(count, 70.0f, kKey);
  countText.horizontal = vq::Label::Align::End;
  menus.yourkey = &countText;

  vq::Button& watch = button(world, "savemevid", panel, Vec2(0.5f, 0.22f), Vec2(520.0f, 130.0f), Vec2(0.0f),
                             "WATCH VIDEO", rimmed(kGreen));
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
  vq::SceneObject& panel = fullScreen(world, "notinapkey", canvas);
  shape(panel, Colour(0.0f, 0.0f, 0.0f, 0.5f), 0.0f, true);
  vq::SceneObject& card = widget(world, "card", panel, Vec2(0.5f), Vec2(860.0f, 480.0f));
  shape(card, kCard, 40.0f);
  vq::SceneObject& line = widget(world, "message", card, Vec2(0.5f, 0.72f), Vec2(800.0f, 100.0f));
  text(line, 76.0f, kWhite).text = "NOT ENOUGH KEYS";
  button(world, "Hidenotinnapkey", card, Vec2(0.5f, 0.22f), Vec2(360.0f, 130.0f), Vec2(0.0f), "OK", rimmed(kKey))
      .addListener(menus, "Hidenotinnapkey");
  menus.notinapkey = &panel;
  panel.setActive(false);
}

// A line of the results: its name over its number.
vq::Label& resultLine(vq::World& world, vq::SceneObject& card, std::string_view name, std::string_view caption, float y,
                      Colour colour) {
  vq::SceneObject& title = widget(world, "caption", card, Vec2(0.5f, y + 0.16f), Vec2(800.0f, 70.0f));
  text(title, 56.0f, Colour(1.0f, 1.0f, 1.0f, 0.75f)).text = caption;
  vq::SceneObject& number = widget(world, name, card, Vec2(0.5f, y), Vec2(800.0f, 140.0f));
  vq::Label& value = text(number, 130.0f, colour);
  value.text = "0";
  return value;
}

// The results: the score and the run's coins counting up, the coins owned, play again
// and home.
void results(vq::World& world, vq::SceneObject& canvas, UImanager& menus) {
  vq::SceneObject& panel = fullScreen(world, "panellost", canvas);
  shape(panel, Colour(0.03f, 0.04f, 0.1f, 1.0f), 0.0f, true);
  menus.panellost = &panel;

  vq::SceneObject& card = widget(world, "card", panel, Vec2(0.5f, 0.62f), Vec2(920.0f, 760.0f));
  shape(card, kCard, 48.0f);
  menus.yourcoinmuvingnow = &resultLine(world, card, "yourcoinmuvingnow", "SCORE", 0.62f, kWhite);
  menus.yourcoinnow = &resultLine(world, card, "yourcoinnow", "COINS", 0.22f, kGold);

  vq::SceneObject& owned = widget(world, "owned", panel, Vec2(0.5f, 1.0f), Vec2(520.0f, 100.0f), Vec2(0, -60.0f));
  shape(owned, Colour(0.04f, 0.05f, 0.12f, 0.7f), 50.0f);
  vq::SceneObject& coin = widget(world, "coinicon", owned, Vec2(0.0f, 0.5f), Vec2(76.0f), Vec2(12.0f, 0.0f));
  shape(coin, kGold, 38.0f);
  vq::SceneObject& total = widget(world, "yourcoin", owned, Vec2(1.0f, 0.5f), Vec2(400.0f, 100.0f), Vec2(-30.0f, 0));
  vq::Label& totalText = text(total, 70.0f, kGold);
  totalText.horizontal = vq::Label::Align::End;
  menus.yourcoin = &totalText;

  vq::SceneObject& again = widget(world, "Playagainshowhide", panel, Vec2(0.5f, 0.14f), Vec2(1000.0f, 440.0f));
  button(world, "btnplayagain", again, Vec2(0.5f, 1.0f), Vec2(720.0f, 200.0f), Vec2(0.0f), "PLAY AGAIN", rimmed(kGreen))
      .addListener(menus, "playAgain");
  button(world, "btnhome", again, Vec2(0.5f, 0.0f), Vec2(420.0f, 140.0f), Vec2(0.0f), "HOME", rimmed(kKey))
      .addListener(menus, "gotohome");
  menus.Playagainshowhide = &again;
  panel.setActive(false);
}

// The new-best screen: the banner with the score, and a tap anywhere goes on to the
// results.
void newBest(vq::World& world, vq::SceneObject& canvas, UImanager& menus) {
  vq::SceneObject& screen = fullScreen(world, "opennewHideSocore", canvas);
  shape(screen, Colour(0.03f, 0.04f, 0.1f, 0.85f), 0.0f, true);
  screen.add<vq::Button>().addListener(menus, "tabtabcontinued");
  vq::SceneObject& hint = widget(world, "taptocontinue", screen, Vec2(0.5f, 0.2f), Vec2(1000.0f, 80.0f));
  text(hint, 64.0f, kWhite).text = "TAP TO CONTINUE";
  menus.opennewHideSocore = &screen;
  screen.setActive(false);

  vq::SceneObject& banner = widget(world, "newcoinmaxmung", canvas, Vec2(0.5f, 0.62f), Vec2(1000.0f, 460.0f));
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
  vq::SceneObject& black = fullScreen(world, "waitblackscreen", canvas);
  shape(black, Colour(0.0f, 0.0f, 0.0f, 1.0f), 0.0f, true);
  menus.waitblackscreen = &black;
  black.setActive(false);
}
