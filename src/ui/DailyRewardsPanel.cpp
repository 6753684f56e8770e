/*
 * Redraws the whole panel from the daily-rewards service and the clock. A redraw records the
 * minute it was made in, and onFrame starts another once the clock's minute differs. Without
 * either service the panel is left as it is.
 */
#include "ui/DailyRewardsPanel.h"

#include <chrono>
#include <string>

#include "core/Button.h"
#include "core/Clock.h"
#include "core/DailyRewards.h"
#include "core/Widgets.h"
#include "core/World.h"

namespace {
constexpr vq::Colour kClaimed{0.3f, 0.32f, 0.38f, 1.0f};
constexpr vq::Colour kReady{1.0f, 0.72f, 0.1f, 1.0f};
constexpr vq::Colour kToday{0.2f, 0.5f, 0.95f, 1.0f};
constexpr vq::Colour kToCome{0.12f, 0.14f, 0.24f, 1.0f};

int64_t minuteOf(vq::UtcSeconds at) {
  return std::chrono::floor<std::chrono::minutes>(at).time_since_epoch().count();
}

// "Next reward in 5h 12m", rounded up to the minute.
std::string waitText(std::chrono::seconds wait) {
  // 18661 seconds round up to 312 minutes, shown as 5h 12m; the text cannot read 0h 0m while a
  // second is left.
  const auto minutes = std::chrono::ceil<std::chrono::minutes>(wait).count();
  return "Next reward in " + std::to_string(minutes / 60) + "h " + std::to_string(minutes % 60) + "m";
}
}  // namespace

void DailyRewardsPanel::onFrame() {
  const vq::Clock* clock = world().services().clock;
  // Tests for a different minute, not a later one, so a clock set back also redraws.
  if (clock && minuteOf(clock->now()) != shownMinute_) refresh();
}

void DailyRewardsPanel::refresh() {
  vq::World& w = world();
  vq::DailyRewards* rewards = w.services().dailyRewards;
  const vq::Clock* clock = w.services().clock;
  if (!rewards || !clock) return;
  const vq::UtcSeconds now = clock->now();
  shownMinute_ = minuteOf(now);
  const bool ready = rewards->ready();
  const int today = rewards->day();
  for (size_t i = 0; i < cards.size(); ++i) {
    const int day = static_cast<int>(i) + 1;
    // With today 3, cards 1 and 2 are claimed and later ones are to come; card 3 is gold with
    // READY, or blue without text until the claim is due.
    const bool claimed = day < today;
    if (vq::Image* face = cards[i].face.get())
      face->colour = claimed ? kClaimed : day == today ? (ready ? kReady : kToday) : kToCome;
    if (vq::Label* state = cards[i].state.get())
      state->text = claimed ? "CLAIMED" : day == today && ready ? "READY" : "";
  }
  if (vq::Button* claim = btnclaim.get()) claim->interactable = ready;
  if (vq::Label* line = nextclaim.get())
    line->text = ready ? "Your reward is ready!" : waitText(rewards->nextClaimAt() - now);
}
