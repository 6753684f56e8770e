#include "scene/banners.h"

#include "core/Button.h"
#include "core/UiRect.h"
#include "core/Widgets.h"
#include "core/World.h"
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

}  // namespace

void buildCrossPromotion(vq::World& world, UImanager& menus) {
  GetmyJson* online = world.instance<GetmyJson>();
  if (!online) return;
  online->buttonTemplate = &bannerButton(world);
  // Under the counters on the main menu, along the bottom of the shop.
  if (vq::SceneObject* main = menus.panelmain.get())
    online->bannerpanel = &strip(world, "bannerpanel", *main, Vec2(0.5f, 1.0f), Vec2(0.0f, -220.0f), *online);
  if (vq::SceneObject* shop = menus.shoppanel.get())
    online->bannerpanelshop = &strip(world, "bannerpanelshop", *shop, Vec2(0.5f, 0.0f), Vec2(0.0f, 30.0f), *online);

  // The promoted app: its text file's checker, and the picture of the "appads" panel.
  world.create("callADS").add<WebTextFileChecker>();
  if (vq::SceneObject* picture = world.find("imgads")) picture->add<GoToUrl>();
}
