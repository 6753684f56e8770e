/*
 * Builds the list anew on each call; an entry holds a label, an amount and what the amount counts.
 */
#include "progress/DailyRewardList.h"

std::vector<vq::DailyReward> dailyRewardList() {
  return {
      {"100 Coins", 100, "coin"},
      {"1 Key", 1, "key"},
      {"300 Coins", 300, "coin"},
      {"2 Boards", 2, "van"},
      {"Mystery Box", 1, vq::DailyRewards::kMysteryBox},
      {"3 Keys", 3, "key"},
      {"1000 Coins", 1000, "coin"},
  };
}
