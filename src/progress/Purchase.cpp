#include "progress/Purchase.h"

#include <stdexcept>

#include "core/PreferenceStore.h"
#include "core/Trace.h"
#include "core/World.h"
#include "progress/managerdata.h"

bool buy(managerdata& data, std::string_view item, int price, const std::function<void()>& grant) {
  vq::World& world = data.world();
  vq::PreferenceStore* prefs = world.services().prefs;
  if (!prefs) throw std::logic_error("buying needs the world's preference store");
  // The balance is read inside the batch, so that it is the one the price is taken from.
  const bool bought = prefs->batch([&] {
    if (price < 0 || data.Getcoin() < price) return false;
    data.savecoin(-price);
    grant();
    return true;
  });
  if (vq::Trace* trace = world.trace()) trace->event({{"ev", "buy"}, {"item", item}, {"price", price}, {"ok", bought}});
  return bought;
}
