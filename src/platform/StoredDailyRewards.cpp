#include "platform/StoredDailyRewards.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace vq {

namespace {
constexpr const char* kClaims = "claims";
constexpr const char* kLastClaim = "lastclaim";
}  // namespace

StoredDailyRewards::StoredDailyRewards(PreferenceStore& prefs, PreferenceStore& table, const Clock& clock,
                                       std::vector<DailyReward> cycle)
    : prefs_(prefs), table_(table), clock_(clock), cycle_(std::move(cycle)) {
  if (cycle_.empty()) throw std::invalid_argument("daily rewards need at least one day");
}

const DailyReward& StoredDailyRewards::reward(int day) const {
  if (day < 1 || day > dayCount()) throw std::out_of_range("no daily reward for day " + std::to_string(day));
  return cycle_[static_cast<size_t>(day - 1)];
}

int StoredDailyRewards::day() {
  const int claims = table_.getInt(kClaims);
  return (claims < 0 ? 0 : claims % dayCount()) + 1;
}

UtcSeconds StoredDailyRewards::nextClaimAt() {
  const std::string text = table_.getString(kLastClaim);
  long long last = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), last);
  // Never claimed, or a time that is not ours: ready.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return UtcSeconds::min();
  return UtcSeconds(std::chrono::seconds(last)) + kBetweenClaims;
}

bool StoredDailyRewards::claim() {
  return prefs_.batch([&] {
    if (!ready()) return false;
    const int claimed = day();
    table_.setInt(kClaims, table_.getInt(kClaims) + 1);
    table_.setString(kLastClaim, std::to_string(clock_.now().time_since_epoch().count()));
    raiseClaim(claimed);
    return true;
  });
}

}  // namespace vq
