#pragma once
// The daily rewards, their state kept in a table of their own: "claims", the claims made
// so far, and "lastclaim", the UTC second of the last one (as text: it outgrows a 32-bit
// integer in 2038). The table's writes join the preference store's batches, so that a
// claim and what it credits are saved together (SqlitePreferenceStore::table,
// MemoryPreferenceStore::table).
//
// The rules: the claims walk the cycle in order and start it again after its last day; the
// first claim is ready at once, each later one 24 hours after the one before. A skipped
// day costs nothing and makes nothing up: the next claim is the next day of the cycle. A
// clock set back before the last claim makes no claim ready until it is 24 hours past it.
#include <vector>

#include "core/DailyRewards.h"
#include "core/PreferenceStore.h"

namespace vq {

class StoredDailyRewards : public DailyRewards {
 public:
  static constexpr const char* kTable = "dailyrewards";
  static constexpr std::chrono::hours kBetweenClaims{24};

  // The cycle must have at least one day.
  StoredDailyRewards(PreferenceStore& prefs, PreferenceStore& table, const Clock& clock,
                     std::vector<DailyReward> cycle);

  int dayCount() const override { return static_cast<int>(cycle_.size()); }
  const DailyReward& reward(int day) const override;
  int day() override;
  UtcSeconds nextClaimAt() override;
  bool ready() override { return nextClaimAt() <= clock_.now(); }
  bool claim() override;

 private:
  PreferenceStore& prefs_;
  PreferenceStore& table_;
  const Clock& clock_;
  std::vector<DailyReward> cycle_;
};

}  // namespace vq
