#include "scene/mainlv.h"

#include "core/World.h"
#include "progress/managerdata.h"
#include "scene/banners.h"
#include "scene/box.h"
#include "scene/camerarig.h"
#include "scene/carousel.h"
#include "scene/character.h"
#include "scene/chaser.h"
#include "scene/daily.h"
#include "scene/gameover.h"
#include "scene/hud.h"
#include "scene/looks/Looks.h"
#include "scene/menus.h"
#include "scene/message.h"
#include "scene/pause.h"
#include "scene/prompts.h"
#include "scene/shop.h"
#include "scene/showroom.h"
#include "scene/track.h"
#include "scene/tutorial.h"
#include "ui/MenuKeys.h"
#include "ui/UImanager.h"

void addScenes(vq::World& world) {
  world.addScene("mainlv", buildMainlv);
}

void buildMainlv(vq::World& world) {
  // The store comes first: everything else reads progress while it starts.
  world.create("managerdata").add<managerdata>();
  vq::SceneObject& menus = world.create("UImanager");
  UImanager& controller = menus.add<UImanager>();
  buildHud(world, controller);
  buildPause(world, controller);
  menus.add<MenuKeys>();
  buildCharacter(world);
  buildChaser(world);
  buildTrackLook(world);
  buildTrack(world);
  buildCameraRig(world);
  buildMenus(world, controller);
  // The shop, the main menu's hoverboard offer and the online controller's messages.
  buildShop(world, controller);
  buildMessage(world);
  // The prompts: consent, privacy, rating, the update notice and the promoted game.
  buildPrompts(world, controller);
  // The other games' banners on the main menu and in the shop, and the promoted app.
  buildCrossPromotion(world, controller);
  buildGameOver(world, controller);
  buildDailyRewards(world, controller);
  buildBox(world, controller);
  // The carousel and the first run's tutorial overlay.
  buildCarousel(world);
  // The showroom, on the camera rig and over the main menu.
  buildShowroom(world);
  controller.UIHowToPlay = &buildHowToPlay(world);
  // The advertisement policy writes to the panels built above.
  bindAdvertisements(world);
}
