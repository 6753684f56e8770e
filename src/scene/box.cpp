#include "scene/box.h"

#include "core/Animator.h"
#include "core/Button.h"
#include "core/Canvas.h"
#include "core/UiRect.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "scene/panel_kit.h"
#include "ui/UImanager.h"
#include "ui/UiBoxEffct.h"

namespace {
using vq::Colour;
using vq::Vec2;
using vq::Vec3;

using namespace palette;
constexpr int kBoxOrder = 50;  // over the shop and the game over, under the messages
constexpr Colour kChest{0.45f, 0.2f, 0.75f, 1.0f};
constexpr Colour kLid{0.56f, 0.3f, 0.86f, 1.0f};
constexpr Colour kGlow{1.0f, 0.85f, 0.3f, 0.3f};
constexpr Colour kRay{1.0f, 0.9f, 0.45f, 0.2f};

// Where the parts rest on the closed box, from the box's centre.
constexpr Vec3 kLidAtRest{0.0f, 115.0f, 0.0f};
constexpr Vec3 kLightInside{0.0f, -60.0f, 0.0f};
// The state machine's paths, from the menu controller's object.
constexpr const char* kBoxPath = "box/panelbox/btnopenbox";
constexpr const char* kLidPath = "box/panelbox/btnopenbox/lid";
constexpr const char* kLightPath = "box/panelbox/btnopenbox/light";
constexpr const char* kRaysPath = "box/panelbox/showieffcts/rays";

// The glow that turns behind an open box, with the spawner of its confetti at the centre.
void effects(vq::World& world, vq::SceneObject& panel, UImanager& menus) {
  vq::SceneObject& glow = widget(world, "showieffcts", panel, Vec2(0.5f, 0.45f), Vec2(1080.0f));
  vq::SceneObject& rays = widget(world, "rays", glow, Vec2(0.5f), Vec2(1000.0f));
  constexpr int kRays = 6;
  for (int i = 0; i < kRays; ++i) {
    vq::SceneObject& ray = widget(world, "ray", rays, Vec2(0.5f), Vec2(90.0f, 1000.0f));
    ray.setLocalEulerAngles(Vec3(0.0f, 0.0f, 180.0f / kRays * static_cast<float>(i)));
    shape(ray, kRay, 45.0f);
  }
  shape(widget(world, "halo", glow, Vec2(0.5f), Vec2(560.0f)), kGlow, 280.0f);

  vq::SceneObject& piece = world.createTemplate("confetti");
  piece.add<vq::UiRect>().anchorAt(Vec2(0.5f), Vec2(44.0f, 26.0f));
  shape(piece, kWhite, 4.0f);
  piece.setTag("bum");
  piece.add<UiBoxEffct>();
  vq::SceneObject& spawner = widget(world, "imgshow", glow, Vec2(0.5f), Vec2(10.0f));
  UiBoxEffct& confetti = spawner.add<UiBoxEffct>();
  confetti.intance = &piece;
  menus.boxconfetti = &confetti;

  menus.showieffcts = &glow;
  glow.setActive(false);
}

// The box to tap: a chest with a gold band and a lid, and the light inside that rises as
// it opens.
void chest(vq::World& world, vq::SceneObject& panel, UImanager& menus) {
  vq::SceneObject& box = widget(world, "btnopenbox", panel, Vec2(0.5f, 0.45f), Vec2(500.0f));
  shape(box, Colour(0.0f), 0.0f, true);
  box.add<vq::Button>().addListener(menus, "tabtothebox");

  vq::SceneObject& light = widget(world, "light", box, Vec2(0.5f), Vec2(240.0f), Vec2(kLightInside));
  shape(light, Colour(1.0f, 0.95f, 0.6f, 1.0f), 120.0f);

  vq::SceneObject& body = widget(world, "chest", box, Vec2(0.5f), Vec2(420.0f, 280.0f), Vec2(0.0f, -80.0f));
  shape(body, kChest, 28.0f);
  shape(widget(world, "band", body, Vec2(0.5f), Vec2(70.0f, 280.0f)), kGold, 0.0f);
  text(widget(world, "mark", body, Vec2(0.5f, 0.45f), Vec2(200.0f)), 170.0f, kWhite).text = "?";

  vq::SceneObject& lid = widget(world, "lid", box, Vec2(0.5f), Vec2(460.0f, 110.0f), Vec2(kLidAtRest));
  shape(lid, kLid, 24.0f);
  shape(widget(world, "band", lid, Vec2(0.5f), Vec2(70.0f, 110.0f)), kGold, 0.0f);
}

// The menu controller's state machine: "box" shows the closed box, which wobbles; "open"
// sends the lid flying, lets the light out and turns the glow. A shown box turns the
// machine on; it turns itself off a second after the lid has landed and when the box goes.
void boxStates(vq::Animator& machine, UImanager& menus) {
  machine.addBool("box");
  machine.addBool("open");
  for (const char* state : {"hidden", "closed", "open"}) machine.addState(state);
  machine.addTransition("", "hidden", "box", false);
  machine.addTransition("", "closed", {{"box", true}, {"open", false}});
  machine.addTransition("", "open", {{"box", true}, {"open", true}});

  const Vec3 still(0.0f);
  machine.addPath("closed", kBoxPath,
                  {{0.0f, Vec3(0.0f, -400.0f, 0.0f), still},
                   {0.35f, still, still},
                   {0.9f, still, still},
                   {1.0f, still, Vec3(0.0f, 0.0f, 7.0f)},
                   {1.1f, still, Vec3(0.0f, 0.0f, -7.0f)},
                   {1.2f, still, Vec3(0.0f, 0.0f, 4.0f)},
                   {1.3f, still, still}});
  machine.addPath("closed", kLidPath, {{0.0f, kLidAtRest, still}});
  machine.addPath("closed", kLightPath, {{0.0f, kLightInside, still}});

  machine.addPath("open", kBoxPath, {{0.0f, still, still}});
  machine.addPath("open", kLidPath,
                  {{0.0f, kLidAtRest, still},
                   {0.12f, Vec3(0.0f, 190.0f, 0.0f), Vec3(0.0f, 0.0f, 4.0f)},
                   {0.45f, Vec3(110.0f, 310.0f, 0.0f), Vec3(0.0f, 0.0f, -22.0f)},
                   {0.6f, Vec3(100.0f, 290.0f, 0.0f), Vec3(0.0f, 0.0f, -18.0f)}});
  machine.addPath("open", kLightPath, {{0.0f, kLightInside, still}, {0.5f, Vec3(0.0f, 150.0f, 0.0f), still}});
  machine.addPath("open", kRaysPath, {{0.0f, still, still}, {1.6f, still, Vec3(0.0f, 0.0f, 30.0f)}});

  machine.addEvent("open", 0.6f, menus, "waittogoanim");
  machine.addEvent("hidden", 0.01f, menus, "hideanimator");
  machine.setEnabled(false);
}
}  // namespace

void buildBox(vq::World& world, UImanager& menus) {
  vq::SceneObject& canvas = world.create("box", &menus.object());
  canvas.add<vq::Canvas>().sortOrder = kBoxOrder;
  vq::SceneObject& panel = cover(world, "panelbox", canvas, Colour(0.02f, 0.02f, 0.08f, 0.94f));
  menus.panelbox = &panel;

  text(widget(world, "title", panel, Vec2(0.5f, 0.88f), Vec2(1000.0f, 150.0f)), 120.0f, kGold).text = "MYSTERY BOX";
  vq::SceneObject& line = widget(world, "showtexbox", panel, Vec2(0.5f, 0.8f), Vec2(1000.0f, 90.0f));
  menus.showtexbox = &text(line, 70.0f, kWhite);
  menus.showtexbox->text = "CONGRATULATIONS!";
  line.setActive(false);
  vq::SceneObject& prize = widget(world, "yourrandumitembox", panel, Vec2(0.5f, 0.74f), Vec2(1000.0f, 130.0f));
  menus.yourrandumitembox = &text(prize, 110.0f, kGold);
  prize.setActive(false);

  effects(world, panel, menus);
  chest(world, panel, menus);
  button(world, "btnclosebox", panel, Vec2(0.5f, 0.12f), Vec2(520.0f, 140.0f), Vec2(0.0f), "CLOSE",
         ButtonLook::rimmed(kKey))
      .addListener(menus, "tabtoclosebox");

  boxStates(menus.object().add<vq::Animator>(), menus);
  panel.setActive(false);
}
