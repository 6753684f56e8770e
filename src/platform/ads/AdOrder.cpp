/*
 * Turns a JSON document into an ad order and picks from such an order the network to show in a
 * slot. Parsing is all or nothing: the small readers throw WrongType, parseAdOrder catches it, and
 * the half-filled order is dropped. An absent member keeps its default. Advertisers other than the
 * two simulated networks are parsed and kept, and only pickNetwork passes over them.
 */
#include "platform/ads/AdOrder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace vq {

using nlohmann::json;

namespace {
// Thrown inside the parse only, for a member of the wrong type.
struct WrongType {};

// Null means the member is absent. A JSON null that is present comes back as a valid pointer, so
// the typed readers reject it instead of falling back to the default. The pointer reaches into
// `object` and lasts no longer than it.
const json* member(const json& object, const char* name) {
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

void readInt(const json& object, const char* name, int& into) {
  const json* value = member(object, name);
  if (!value) return;
  if (!value->is_number_integer()) throw WrongType{};
  // A value above INT64_MAX is held at INT64_MAX so that the range check below refuses it.
  // Converted directly, 18446744073709551615 would wrap to -1 and pass as an ordinary int.
  const int64_t number =
      value->is_number_unsigned() && value->get<uint64_t>() > INT64_MAX ? INT64_MAX : value->get<int64_t>();
  if (number < INT_MIN || number > INT_MAX) throw WrongType{};
  into = static_cast<int>(number);
}

void readText(const json& object, const char* name, std::string& into) {
  const json* value = member(object, name);
  if (!value) return;
  if (!value->is_string()) throw WrongType{};
  into = value->get<std::string>();
}

const json* readObject(const json& object, const char* name) {
  const json* value = member(object, name);
  if (value && !value->is_object()) throw WrongType{};
  return value;
}

AdOrder::Placing readPlacing(const json& advertiser, const char* name) {
  AdOrder::Placing placing;
  const json* settings = readObject(advertiser, name);
  if (!settings) return placing;
  // Every column is checked, though the desktop only reads its own.
  int unused = 0;
  for (const char* column : {"adType", "orderAndroid", "orderiOS", "weightAndroid", "weightiOS", "weightWindows",
                             "percentAndroid", "percentiOS"})
    readInt(*settings, column, unused);
  readInt(*settings, "orderWindows", placing.order);
  readInt(*settings, "percentWindows", placing.percent);
  return placing;
}

bool simulated(int advertiser) {
  return advertiser == static_cast<int>(AdNetwork::AdMob) || advertiser == static_cast<int>(AdNetwork::IronSource);
}
}  // namespace

std::string_view networkName(AdNetwork network) {
  return network == AdNetwork::AdMob ? "AdMob" : "ironSource";
}

const AdOrder::Placing& AdOrder::Advertiser::placing(AdSlot slot) const {
  if (slot == AdSlot::Banner) return banner;
  return slot == AdSlot::Interstitial ? interstitial : rewarded;
}

AdOrder AdOrder::standard() {
  AdOrder order;
  for (AdNetwork network : {AdNetwork::AdMob, AdNetwork::IronSource}) {
    Advertiser a;
    a.advertiser = static_cast<int>(network);
    a.advertiserName = networkName(network);
    // The size is read before the push, so AdMob gets place 1 and ironSource place 2 in all three
    // slots.
    a.banner.order = a.interstitial.order = a.rewarded.order = static_cast<int>(order.advertisers.size()) + 1;
    order.advertisers.push_back(a);
  }
  return order;
}

// Any mediation value other than 1 means the plain order decides.
bool AdOrder::byPercent(AdSlot slot) const {
  const int mediation = slot == AdSlot::Banner
                            ? bannerMediation
                            : (slot == AdSlot::Interstitial ? interstitialMediation : rewardedMediation);
  return mediation == 1;
}

std::optional<AdOrder> parseAdOrder(std::string_view text) {
  // With exceptions turned off, malformed text gives a discarded value, so the catch below has
  // only WrongType to deal with.
  const json document = json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return std::nullopt;
  try {
    AdOrder order;
    readInt(document, "bannerMediation", order.bannerMediation);
    readInt(document, "interstitialMediation", order.interstitialMediation);
    readInt(document, "rewardedMediation", order.rewardedMediation);
    if (const json* advertisers = member(document, "advertisers")) {
      if (!advertisers->is_array()) throw WrongType{};
      for (const json& entry : *advertisers) {
        if (!entry.is_object()) throw WrongType{};
        AdOrder::Advertiser a;
        readInt(entry, "advertiser", a.advertiser);
        readText(entry, "advertiserName", a.advertiserName);
        a.banner = readPlacing(entry, "bannerSettings");
        a.interstitial = readPlacing(entry, "interstitialSettings");
        a.rewarded = readPlacing(entry, "rewardedSettings");
        order.advertisers.push_back(std::move(a));
      }
    }
    return order;
  } catch (const WrongType&) {
    return std::nullopt;
  }
}

std::optional<AdNetwork> pickNetwork(const AdOrder& order, AdSlot slot, ReadyNetworks ready, unsigned roll) {
  // At most the two simulated networks, ready ones only, by their place in the order.
  const AdOrder::Advertiser* candidates[2];
  int count = 0;
  for (const AdOrder::Advertiser& a : order.advertisers) {
    // The simulated check comes before the cast, so only numbers of known networks become an
    // AdNetwork.
    if (count == 2 || !simulated(a.advertiser) || !ready.has(static_cast<AdNetwork>(a.advertiser))) continue;
    // When a network is listed twice, its first entry counts.
    if (count == 1 && candidates[0]->advertiser == a.advertiser) continue;
    candidates[count++] = &a;
  }
  if (count == 0) return std::nullopt;
  // Stable, so networks with equal places stay in the order they are listed.
  std::stable_sort(candidates, candidates + count,
                   [slot](const auto* x, const auto* y) { return x->placing(slot).order < y->placing(slot).order; });
  if (order.byPercent(slot)) {
    long total = 0;
    // A negative percent counts as 0. The percents are shares of their sum and need not add up to
    // 100; if the sum is 0, the first in order is taken.
    for (int i = 0; i < count; ++i) total += std::max(0, candidates[i]->placing(slot).percent);
    if (total > 0) {
      long drawn = static_cast<long>(roll % static_cast<unsigned long>(total));
      for (int i = 0; i < count; ++i) {
        // With percents 70 and 30 and a roll of 185, drawn starts at 85, falls to 15 after the
        // first network and to -15 after the second, which is picked.
        drawn -= std::max(0, candidates[i]->placing(slot).percent);
        if (drawn < 0) return static_cast<AdNetwork>(candidates[i]->advertiser);
      }
    }
  }
  return static_cast<AdNetwork>(candidates[0]->advertiser);
}

}  // namespace vq
