#include "ui/UImanager.h"

#include <string>

#include "core/PreferenceStore.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "progress/progress.h"
#include "run/run.h"
#include "track/track.h"

void UImanager::Lost() {
  managerdata* store = world().instance<managerdata>();
  if (!store) return;
  RunState& run = world().context<RunState>();
  if (run.coinmuving > store->getmuving()) {
    if (vq::Label* banner = newsoccoretxt.get()) banner->text = std::to_string(run.coinmuving);
    showthenewsocore = true;
  }
  if (vq::PreferenceStore* prefs = world().services().prefs) {
    // The first run on this device is over: the tutorial does not come again.
    if (!prefs->hasKey("hd")) {
      prefs->setInt("hd", 1);
      world().context<TrackState>().isnewgame = false;
    }
    prefs->flush();
  }
  store->savemuving(run.coinmuving);
  // A run is committed at every death, and twice when the chaser catches the character:
  // each coin is credited once. A count below what was credited belongs to a new run.
  const int fresh = run.coin >= run.coincredited ? run.coin - run.coincredited : run.coin;
  store->savecoin(fresh);
  run.coincredited = run.coin;
}
