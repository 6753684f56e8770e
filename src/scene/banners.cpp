#include "scene/banners.h"

#include "core/Button.h"
#include "core/UiRect.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "online/ConfigAddresses.h"
#include "online/GetmyJson.h"
#include "online/WebTextFileChecker.h"
#include "scene/panel_kit.h"
#include "ui/UImanager.h"

namespace {

using vq::Vec2;

constexpr Vec2 kBannerButton{150.0f, 190.0f};
constexpr Vec2 kStrip{1000.0f, 200.0f};

// One game: its icon on a dark tile and its title under it.
vq::SceneObject& bannerButton(vq::World& world) {
  vq::SceneObject& button = world.createTemplate("btnbanner");
  button.add<vq::UiRect>().anchorAt(Vec2(0.5f), kBannerButton);
  shape(button, palette::kBlue, 24.0f, true);
  button.add<vq::Button>();
  shape(widget(world, "icon", button, Vec2(0.5f, 1.0f), Vec2(130.0f), Vec2(0.0f, -10.0f)), palette::kWhite, 20.0f);
  text(widget(world, "title", button, Vec2(0.5f, 0.0f), Vec2(150.0f, 44.0f), Vec2(0.0f, 6.0f)), 30.0f);
  return button;
}

// A hidden strip whose container takes the buttons.
vq::SceneObject& strip(vq::World& world, std::string_view name, vq::SceneObject& parent, Vec2 anchor, Vec2 offset,
                       GetmyJson& online) {
  vq::SceneObject& panel = widget(world, name, parent, anchor, kStrip, offset);
  online.mbannercontent.emplace_back(&widget(world, "mbannercontent", panel, Vec2(0.5f), kStrip));
  panel.setActive(false);
  return panel;
}

// The main menu's two buttons of the promoted-app file, hidden until the file says they
// show: the promoted app's, beside the play button on the left, which opens its panel, and
// the rate button on the right.
void promotedButtons(vq::World& world, vq::SceneObject& main, UImanager& menus, WebTextFileChecker& checker) {
  constexpr Vec2 kSize{230.0f, 150.0f};
  constexpr float kInset = 20.0f;
  constexpr float kPlayRow = 0.2f;  // the play button's anchor
  const auto look = [](vq::Colour colour) {
    return ButtonLook{.colour = colour, .roundness = 0.3f, .fontSize = 58.0f, .rim = 5.0f};
  };
  vq::Button& promoted = button(world, "showicon", main, Vec2(0.0f, kPlayRow), kSize, Vec2(kInset, 0.0f), "MORE GAMES",
                                look(palette::kBlue));
  promoted.addListener([&menus] {
    if (vq::SceneObject* panel = menus.appads.get()) panel->setActive(true);
  });
  vq::Button& rate = button(world, "botnrateus", main, Vec2(1.0f, kPlayRow), kSize, Vec2(-kInset, 0.0f), "RATE US",
                            look(palette::kGreen));
  rate.addListener(menus, "showprateus");
  for (vq::Button* b : {&promoted, &rate}) {
    // Two lines: the words are wider than the room beside the play button.
    if (vq::SceneObject* words = b->object().findChild("label"))
      if (vq::Label* label = words->get<vq::Label>()) label->wrap = true;
    b->object().setActive(false);
  }
  checker.showicon = &promoted.object();
  checker.botnrateus = &rate.object();
  // The design moves the menu's layout back to its place when advertising is off; the main
  // menu shows no banner and keeps no room for one, so it stands there already.
  checker.maingui = &main;
}

}  // namespace

void buildCrossPromotion(vq::World& world, UImanager& menus) {
  GetmyJson* online = world.instance<GetmyJson>();
  if (!online) return;
  online->buttonTemplate = &bannerButton(world);
  // Under the counters on the main menu, and at the foot of the shop's free-coins page (its
  // items page is full to the bottom).
  vq::SceneObject* main = menus.panelmain.get();
  if (main) online->bannerpanel = &strip(world, "bannerpanel", *main, Vec2(0.5f, 1.0f), Vec2(0.0f, -220.0f), *online);
  if (vq::SceneObject* earn = menus.panel_Earm_Coin.get())
    online->bannerpanelshop = &strip(world, "bannerpanelshop", *earn, Vec2(0.5f, 0.0f), Vec2(0.0f, 60.0f), *online);

  // The promoted app: its text file's checker, the main menu's buttons it switches, and the
  // picture of the "appads" panel, which opens the app as its button does.
  WebTextFileChecker& checker = world.create("callADS").add<WebTextFileChecker>();
  checker.txtFileLink = world.context<ConfigAddresses>().txtFileLink;
  if (main) promotedButtons(world, *main, menus, checker);
  vq::SceneObject* panel = menus.appads.get();
  // Under the hidden panel, where the world's search does not look.
  if (vq::SceneObject* picture = panel ? panel->findChild("board/imgads") : nullptr) {
    const vq::Ref<GoToUrl> link(&picture->add<GoToUrl>());
    const auto open = [link] {
      if (GoToUrl* go = link.get()) go->goToGamePage();
    };
    picture->add<vq::Button>().addListener(open);
    if (vq::SceneObject* get = panel->findChild("board/btngetappads"))
      if (vq::Button* b = get->get<vq::Button>()) b->addListener(open);
  }
}
