#pragma once
// The remote configuration and advertisement controller. So far the game over's question,
// the rewarded-video request that can only answer "Try again later!", and its call points,
// with nothing behind them; the live controller is world().instance<GetmyJson>().
#include <string>
#include <string_view>

#include "core/Component.h"
#include "core/SceneObject.h"

namespace vq {
class Label;
}

class GetmyJson : public vq::ComponentOf<GetmyJson>, public vq::LiveInstance<GetmyJson> {
 public:
  // How long a message stays on the message panel, in seconds of game time.
  static constexpr float kMessageSeconds = 3.5f;

  // The message panel and its line, bound in the scene.
  vq::ObjectRef messagePanel;
  vq::Ref<vq::Label> Information;
  // False while a message shows: a second one waits for it to go.
  bool alow = true;

  // A rewarded video can be shown now. The game reaches no advertisement network yet.
  bool IsRewardVideoAvailable() const { return false; }
  // The interstitial after a lost run and the top banner of a run: nothing to show yet.
  void showinter() {}
  void showbanner() {}
  void Hidebanner() {}
  // Reminders (GetmyJson_notify.cpp): one some hours after each start, its text rotating
  // over the starts, and the notice a day after a daily claim, always number 1.
  static constexpr int kDailyNotice = 1;
  int m_id = 0;
  std::string Titlenotifi;
  std::string Messagenotifi;
  void ScheduleCustom(int hours);
  void sentrewaeddailynotify();
  void CancalNotification(int id);
  // Cancels the previous start's reminder, the one stored under "notificationmid".
  void cancelLastReminder();
  // Creation cancels the previous start's reminder: only the latest start's stays pending.
  void onCreate() override { cancelLastReminder(); }
  // The end of the loading screen: the app-open advertisement (when `instart` allows it)
  // and the update notice. Nothing to show yet.
  void showopenads(bool) {}

  // Prompts and links (GetmyJson_prompts.cpp): the update notice, the store's page and the
  // links out of the game, all opened through the platform's URL opener.
  static constexpr std::string_view kApplicationId = "com.velquor.game";
  static constexpr std::string_view kStorePage = "market://details?id=";
  // The update notice and its line, and whether the configuration announced a newer build.
  vq::ObjectRef Updatepanel;
  vq::Ref<vq::Label> updateMessage;
  bool isUpdateaviable = false;
  // The end of the loading screen: shows Updatepanel when an update was announced.
  void showupdatepopup();
  // Opens the game's page in the store.
  void rateUs();
  void OpenURL(std::string_view url);
  // Shows obj when it is hidden and hides it when it shows.
  void showhidegameobject(vq::SceneObject* obj);
  // A rewarded video for `ck`: 0 the revive, 1 coins, 2 keys, 3 the free character. With
  // no video to show, the message panel says "Try again later!".
  void showRewardvideo(int ck);
  // Shows the message of `ck` (1 the coins, 5 no video, any other the keys) for a while.
  vq::Routine StartAnimationdelay(int ck);
  static std::string_view messageOf(int ck);
};
