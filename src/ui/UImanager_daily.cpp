// The daily rewards: the claim panel of the main menu, and the claim event's handler that
// credits the day's reward.
#include "core/DailyRewards.h"
#include "core/PreferenceStore.h"
#include "core/Trace.h"
#include "core/World.h"
#include "online/online.h"
#include "progress/progress.h"
#include "ui/DailyRewardsPanel.h"
#include "ui/UImanager.h"

namespace {
// The bonus on every daily reward that is not a box; nothing in the game writes it.
constexpr const char* kRewardBonus = "MY_REWARD_KEY";
}  // namespace

void UImanager::onEnable() {
  if (vq::DailyRewards* rewards = world().services().dailyRewards; rewards && !dailyClaimListener_)
    dailyClaimListener_ = rewards->addClaimListener([this](int day) { OnClaimPrizeDailyRewards(day); });
}

void UImanager::onDisable() {
  if (vq::DailyRewards* rewards = world().services().dailyRewards; rewards && dailyClaimListener_)
    rewards->removeClaimListener(dailyClaimListener_);
  dailyClaimListener_ = 0;
}

void UImanager::openDailyRewards() {
  if (vq::SceneObject* panel = paneldaily.get()) panel->setActive(true);
  // A box claimed here, or bought, and closed unopened comes again.
  offerOwedBox();
}

void UImanager::closeDailyRewards() {
  if (vq::SceneObject* panel = paneldaily.get()) panel->setActive(false);
}

void UImanager::claimDailyReward() {
  vq::DailyRewards* rewards = world().services().dailyRewards;
  if (!rewards || !rewards->claim()) return;
  showMainMenuCounters();
  if (vq::SceneObject* panel = paneldaily.get())
    if (auto* days = panel->get<DailyRewardsPanel>()) days->refresh();
}

// Runs inside the claim's save: what it writes to the store is saved with the claim.
void UImanager::OnClaimPrizeDailyRewards(int day) {
  vq::World& w = world();
  GetmyJson* online = w.instance<GetmyJson>();
  if (online) online->CancalNotification(1);
  vq::DailyRewards* rewards = w.services().dailyRewards;
  vq::PreferenceStore* prefs = w.services().prefs;
  if (!rewards || !prefs) return;
  const vq::DailyReward& reward = rewards->reward(day);
  int amount = reward.amount;
  if (reward.key == vq::DailyRewards::kMysteryBox) {
    if (managerdata* store = w.instance<managerdata>()) store->SaveBoxes(1);
    buyitemboxintheshop = true;
    openbox();
  } else {
    amount += prefs->getInt(kRewardBonus, 0);
    prefs->setInt(reward.key, prefs->getInt(reward.key) + amount);
    prefs->flush();
  }
  if (vq::Trace* trace = w.trace())
    trace->event({{"ev", "claim"}, {"day", day}, {"reward", reward.key}, {"amount", amount}});
  if (online) online->sentrewaeddailynotify();
}
