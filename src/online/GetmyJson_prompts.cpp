// The update notice, the store's page and the links out of the game.
#include <string>

#include "core/Log.h"
#include "core/UrlOpener.h"
#include "core/World.h"
#include "online/GetmyJson.h"

void GetmyJson::showupdatepopup() {
  if (!isUpdateaviable) return;
  if (vq::SceneObject* panel = Updatepanel.get()) panel->setActive(true);
}

void GetmyJson::rateUs() {
  OpenURL(std::string(kStorePage) + std::string(kApplicationId));
}

void GetmyJson::OpenURL(std::string_view url) {
  if (vq::UrlOpener* opener = world().services().urls) {
    opener->open(url);
  } else {
    vq::log("No way to open ", url);
  }
}

void GetmyJson::showhidegameobject(vq::SceneObject* obj) {
  if (obj) obj->setActive(!obj->activeSelf());
}
