#pragma once
// The daily-rewards panel's view: each day's card marked as claimed, ready or to come, the
// claim button taking presses only while a claim is ready, and the line that says when the
// next reward is due. It follows the world's daily rewards while the panel shows.
#include <cstdint>
#include <vector>

#include "core/Component.h"
#include "core/SceneObject.h"

namespace vq {
class Button;
class Image;
class Label;
}  // namespace vq

class DailyRewardsPanel : public vq::ComponentOf<DailyRewardsPanel> {
 public:
  struct DayCard {
    vq::Ref<vq::Image> face;   // coloured by the day's state
    vq::Ref<vq::Label> state;  // "CLAIMED", "READY" or nothing
  };
  std::vector<DayCard> cards;  // day 1 first
  vq::Ref<vq::Button> btnclaim;
  vq::Ref<vq::Label> nextclaim;

  void onEnable() override { refresh(); }
  // Once a minute of the calendar: a claim may have come due, and the wait shortens.
  void onFrame() override;
  void refresh();

 private:
  int64_t shownMinute_ = 0;
};
