#pragma once
// The daily rewards: a cycle of days, each with its reward, and one claim a day. Which
// day the player is on, when the next claim is due and the rules between them are the
// package's; the game listens to the claim event and credits the day's reward.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Clock.h"

namespace vq {

// One day's reward, as the claim panel shows it and the claim credits it.
struct DailyReward {
  std::string name;  // shown on the day's card
  int amount = 0;
  // The preference-store key that receives the amount, or kMysteryBox.
  std::string key;
};

class DailyRewards {
 public:
  static constexpr const char* kMysteryBox = "MysteryBox";
  using ClaimListener = std::function<void(int day)>;

  virtual ~DailyRewards() = default;

  // The days of the cycle are 1 to dayCount().
  virtual int dayCount() const = 0;
  virtual const DailyReward& reward(int day) const = 0;
  // The day of the cycle the next claim is for.
  virtual int day() = 0;
  // When the next claim may be made: now or earlier while one is ready.
  virtual UtcSeconds nextClaimAt() = 0;
  virtual bool ready() = 0;
  // Claims the day that is ready and raises the claim event with its number; the writes
  // the listeners make to the preference store are saved as one with the claim. False,
  // with nothing written and no event, when no claim is ready.
  virtual bool claim() = 0;

  // The claim event; the number returned removes the listener.
  int addClaimListener(ClaimListener listener) {
    listeners_.emplace_back(++lastListener_, std::move(listener));
    return lastListener_;
  }
  void removeClaimListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }

 protected:
  void raiseClaim(int day) {
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second(day);
  }

 private:
  std::vector<std::pair<int, ClaimListener>> listeners_;
  int lastListener_ = 0;
};

}  // namespace vq
