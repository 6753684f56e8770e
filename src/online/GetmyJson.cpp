#include "online/GetmyJson.h"

#include "core/Widgets.h"

namespace {
constexpr int kNoVideo = 5;
}  // namespace

void GetmyJson::showRewardvideo(int) {
  // The purposes of a video shown come with the advertisement layer.
  if (!IsRewardVideoAvailable()) startRoutine(StartAnimationdelay(kNoVideo));
}

std::string_view GetmyJson::messageOf(int ck) {
  if (ck == 1) return "Get 300 Coins";
  if (ck == kNoVideo) return "Try again later!";
  return "Get 3 keys";
}

vq::Routine GetmyJson::StartAnimationdelay(int ck) {
  if (!alow) co_return;
  alow = false;
  if (vq::Label* line = Information.get()) line->text = messageOf(ck);
  if (vq::SceneObject* panel = messagePanel.get()) panel->setActive(true);
  co_await vq::wait(kMessageSeconds);
  if (vq::SceneObject* panel = messagePanel.get()) panel->setActive(false);
  alow = true;
}
