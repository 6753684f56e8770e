#include "progress/Purchase.h"

#include <stdexcept>

#include "core/PreferenceStore.h"
#include "core/World.h"
#include "progress/managerdata.h"

bool buy(managerdata& data, int price, const std::function<void()>& grant) {
  vq::PreferenceStore* prefs = data.world().services().prefs;
  if (!prefs) throw std::logic_error("buying needs the world's preference store");
  // The balance is read inside the batch, so that it is the one the price is taken from.
  return prefs->batch([&] {
    if (price < 0 || data.Getcoin() < price) return false;
    data.savecoin(-price);
    grant();
    return true;
  });
}
