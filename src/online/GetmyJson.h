#pragma once
// The remote configuration and advertisement controller; the live controller is
// world().instance<GetmyJson>().
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/SceneObject.h"
#include "online/Adsmanagergame.h"
#include "online/mbannersdtatajson.h"
#include "online/mydtatajson.h"

namespace vq {
class AdMediation;
class Label;
}  // namespace vq

class GetmyJson : public vq::ComponentOf<GetmyJson>, public vq::LiveInstance<GetmyJson> {
 public:
  // Remote configuration (GetmyJson_config.cpp): the start-up download with one fallback
  // address, and the steps that follow a good one. Empty addresses keep the game offline:
  // nothing is requested and `data` stays the fresh record.
  static constexpr int kAndroidBuildNumber = 8;
  std::string json_URL;
  std::string urlbackup;
  std::string Banners_jsonUrlbackup;
  mydtatajson data;
  // Downloads url onto `data`. The primary attempt (`type` true) that fails tries urlbackup
  // and returns false whatever that gave, so a good fallback runs none of the later steps.
  vq::RoutineOf<bool> Fetchappinfo(bool type, std::string url);
  // The reminder, advertising, the update flag and the cross-promotion, after a good fetch.
  vq::Routine startupSequence();
  void onStart() override { startRoutine(startupSequence()); }
  // Desktop builds have no installer name, so they never came from the Play store.
  static bool Isfromgoogleplay() { return false; }
  // Stores the field's text under "hashidd"; for scene events only.
  void sethashid(const vq::Label* input);

  // The message panel: one message at a time, for kMessageSeconds of game time.
  static constexpr float kMessageSeconds = 3.5f;
  vq::ObjectRef messagePanel;
  vq::Ref<vq::Label> Information;
  // False while a message shows: another asked for meanwhile is dropped.
  bool alow = true;
  // The message of a video that cannot be shown: "Try again later!".
  static constexpr int kNoVideo = 5;
  // Shows the message of `ck` (1 the coins, kNoVideo, any other the keys).
  vq::Routine StartAnimationdelay(int ck);
  static std::string_view messageOf(int ck);

  // Advertisements: an interstitial on every count_showinterstitial-th lost run, the top
  // banner through runs, rewarded videos that revive or pay, and the app-open one.
  static constexpr int kVideoCoins = 300, kVideoKeys = 3;
  static constexpr const char* kFreeCharacterName = "nvgau";
  Adsmanagergame adsmanager;
  // Set by an interstitial or a video: the return to the foreground they cause shows no
  // app-open advertisement.
  bool donshowOpenads = false;
  bool IsRewardVideoAvailable() const;
  // Hands the record's units to the mediation layer.
  void initializeAds();
  void showinter();
  void showbanner();
  void Hidebanner();
  // A rewarded video for `ck`: 0 the revive, 1 coins, 2 keys, 3 the free character; with
  // none to show, "Try again later!".
  void showRewardvideo(int ck);
  void CompleteMethod(bool completed, std::string_view advertiser);
  void InterstitialClosed(std::string_view advertiser);
  // Pays a watched coins (1) or keys (any other) video, then refreshes the earn page.
  vq::Routine delayshow(int ck);
  void loadopenad();
  // The app-open advertisement, when `instart` and the record allow it and no other
  // advertisement has just been shown; otherwise clears donshowOpenads.
  void showopenads(bool instart);
  void onAppPause(bool paused) override;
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

  // Cross-promotion (GetmyJson_banners.cpp): the publisher's other games, one button per
  // entry in every banner container of the main menu and the shop.
  std::vector<mbannersdtatajson> Allmbannersgame;
  std::vector<vq::ObjectRef> mbannercontent;
  // One button: child 0 carries the icon, child 1 the title.
  vq::ObjectRef buttonTemplate;
  vq::ObjectRef bannerpanel;
  vq::ObjectRef bannerpanelshop;
  // Downloads the banner list onto Allmbannersgame. The primary attempt (`type` true) that
  // fails tries Banners_jsonUrlbackup and returns false whatever that gave.
  vq::RoutineOf<bool> Fetshmbannersdata(bool type, std::string url);
  // Downloads the icons one after the other, then draws the buttons.
  vq::Routine GetmbannersIcons();
  void DrawUI();
  void ItemClicked(int itemIndex);

 private:
  // A download of the banner list: answered when a good answer came, ok when it made a list.
  struct BannerListFetch {
    bool ok = false;
    bool answered = false;
    std::string error;
  };
  vq::RoutineOf<BannerListFetch> fetchBannerList(std::string url);
  vq::AdMediation* mediation() const;
  void grantFreeCharacter();
  // Refreshes the shop's earn-coins page when it is open at the menu.
  void refreshEarnPage();
  void backFromFullScreen();
};
