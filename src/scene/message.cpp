#include "scene/message.h"

#include "core/Canvas.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "online/online.h"
#include "progress/Canvatbuyshop.h"
#include "scene/panel_kit.h"
#include "ui/UImanager.h"

namespace {
constexpr int kMessageOrder = 60;  // over the menus, the shop and the game over
// The in-run display moves down by this many reference pixels while a top banner may show.
constexpr float kBannerRoom = 170.0f;
}  // namespace

void buildMessage(vq::World& world) {
  vq::SceneObject& root = world.create("GetmyJson");
  GetmyJson& online = root.add<GetmyJson>();
  // The configuration's addresses are the scene's settings, from the command line.
  const ConfigAddresses& addresses = world.context<ConfigAddresses>();
  online.json_URL = addresses.json_URL;
  online.urlbackup = addresses.urlbackup;
  root.add<vq::Canvas>().sortOrder = kMessageOrder;
  // A line in the lower part of the screen, clear of the buttons that ask for videos;
  // presses go through to the panel below.
  constexpr vq::Vec2 kSize{940.0f, 170.0f};
  vq::SceneObject& panel = widget(world, "panelmessage", root, vq::Vec2(0.5f, 0.22f), kSize);
  shape(panel, vq::Colour(0.1f, 0.12f, 0.25f, 1.0f), kSize.y * 0.5f);
  shape(widget(world, "rim", panel, vq::Vec2(0.5f), kSize), palette::kWhite, kSize.y * 0.5f).ringThickness = 6.0f;
  online.Information = &caption(world, panel, "Information", "", 72.0f);
  online.messagePanel = &panel;
  panel.setActive(false);
}

void bindAdvertisements(vq::World& world) {
  GetmyJson* online = world.instance<GetmyJson>();
  if (!online) return;
  Adsmanagergame& ads = online->adsmanager;
  if (const UImanager* menus = world.instance<UImanager>()) {
    ads.shopearm = menus->panel_Earm_Coin;
    ads.textkey = menus->txtkeyinshop;
    ads.texcoin = menus->txtcoininshop;
    if (const vq::SceneObject* display = menus->panelcoin.get()) {
      ads.topbanner = menus->panelcoin;
      ads.newtopbanner = display->localPosition() - vq::Vec3(0.0f, kBannerRoom, 0.0f);
    }
  }
  // The showroom's panel is hidden until it opens.
  world.forEachObject([&ads](vq::SceneObject& o) {
    if (const Canvatbuyshop* shop = o.get<Canvatbuyshop>()) {
      ads.cost = shop->cost;
      ads.imgshowads = shop->imgshowads;
    }
  });
}
