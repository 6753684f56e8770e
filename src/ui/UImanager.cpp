#include "ui/UImanager.h"

#include <string>

#include "core/PreferenceStore.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "progress/managerdata.h"
#include "track/Makesupway.h"

void UImanager::onCreate() {
  uimanager = this;
}

void UImanager::onDestroy() {
  if (uimanager == this) uimanager = nullptr;
}

void UImanager::Lost() {
  managerdata* store = managerdata::manager;
  if (!store) return;
  if (coinmuving > store->getmuving()) {
    if (newsoccoretxt) newsoccoretxt->text = std::to_string(coinmuving);
    showthenewsocore = true;
  }
  if (vq::PreferenceStore* prefs = world().services().prefs) {
    // The first run on this device is over: the tutorial does not come again.
    if (!prefs->hasKey("hd")) {
      prefs->setInt("hd", 1);
      Makesupway::isnewgame = false;
    }
    prefs->flush();
  }
  store->savemuving(coinmuving);
  // A run is committed at every death, and twice when the chaser catches the character:
  // each coin is credited once. A count below what was credited belongs to a new run.
  const int fresh = coin >= coincredited ? coin - coincredited : coin;
  store->savecoin(fresh);
  coincredited = coin;
}
