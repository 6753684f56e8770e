#pragma once
// The network-order file of the mediation layer: for each kind of advertisement, whether
// its networks are tried in a fixed order or one is drawn by percentage, and each
// network's place and share. The desktop reads the Windows columns.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

enum class AdNetwork { AdMob = 0, IronSource = 9 };
enum class AdSlot { Banner, Interstitial, Rewarded };

std::string_view networkName(AdNetwork network);

struct AdOrder {
  struct Placing {
    int order = 0;
    int percent = 0;
  };
  struct Advertiser {
    int advertiser = 0;
    std::string advertiserName;
    Placing banner, interstitial, rewarded;
    const Placing& placing(AdSlot slot) const;
  };
  // Per slot: 1 draws a network by percentage, anything else tries them in order.
  int bannerMediation = 0;
  int interstitialMediation = 0;
  int rewardedMediation = 0;
  std::vector<Advertiser> advertisers;

  // AdMob first, then ironSource: the order before any file arrives.
  static AdOrder standard();
  bool byPercent(AdSlot slot) const;
};

// Members matched by exact name; a missing one keeps its default; a member of the wrong
// type, or text that is not a JSON object, fails the whole file.
std::optional<AdOrder> parseAdOrder(std::string_view text);

// The network that serves the slot among those ready: the first by order, or one drawn by
// their percentages with roll (any number; its remainder picks). Networks other than AdMob
// and ironSource are not simulated and never chosen.
struct ReadyNetworks {
  bool admob = false;
  bool ironsource = false;
  bool has(AdNetwork network) const { return network == AdNetwork::AdMob ? admob : ironsource; }
  bool any() const { return admob || ironsource; }
};
std::optional<AdNetwork> pickNetwork(const AdOrder& order, AdSlot slot, ReadyNetworks ready, unsigned roll);

}  // namespace vq
