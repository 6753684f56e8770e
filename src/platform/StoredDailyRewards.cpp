#include "platform/StoredDailyRewards.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>

namespace vq {

namespace {
constexpr const char* kClaims = "claims";
constexpr const char* kLastClaim = "lastclaim";
// The calendar's years, 0 to 9999, in UTC seconds: a last claim outside them is no time
// of the game's (and 24 hours past one near the end of the range would overflow).
constexpr long long kFirstSecond = -62167219200;  // 0000-01-01T00:00:00Z
constexpr long long kLastSecond = 253402300799;   // 9999-12-31T23:59:59Z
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
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || last < kFirstSecond ||
      last > kLastSecond)
    return UtcSeconds::min();
  return UtcSeconds(std::chrono::seconds(last)) + kBetweenClaims;
}

bool StoredDailyRewards::claim() {
  return prefs_.batch([&] {
    if (!ready()) return false;
    const int claimed = day();
    // A count below zero reads as none, and the largest starts the count of the cycle
    // again at the day after it: the days go on in order either way.
    const int claims = table_.getInt(kClaims);
    table_.setInt(kClaims, claims < 0 || claims == std::numeric_limits<int>::max() ? claimed : claims + 1);
    table_.setString(kLastClaim, std::to_string(clock_.now().time_since_epoch().count()));
    raiseClaim(claimed);
    return true;
  });
}

}  // namespace vq
