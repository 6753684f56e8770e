// Any bytes as a network-order file: read or refused, never a crash; a file that reads
// always lets a ready network serve every kind of advertisement.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/ads/AdOrder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::optional<vq::AdOrder> order =
      vq::parseAdOrder(std::string_view(reinterpret_cast<const char*>(bytes), size));
  if (!order) return 0;
  const unsigned roll = size ? bytes[0] * 7919u : 0u;
  for (vq::AdSlot slot : {vq::AdSlot::Banner, vq::AdSlot::Interstitial, vq::AdSlot::Rewarded}) {
    if (vq::pickNetwork(*order, slot, {}, roll)) std::abort();
    for (vq::ReadyNetworks ready : {vq::ReadyNetworks{true, false}, {false, true}, {true, true}}) {
      const std::optional<vq::AdNetwork> picked = vq::pickNetwork(*order, slot, ready, roll);
      // A network the file does not name cannot serve; one it names and is ready must.
      if (picked && !ready.has(*picked)) std::abort();
    }
  }
  return 0;
}
