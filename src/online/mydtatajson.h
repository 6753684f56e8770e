#pragma once
// The remote configuration record: what the start-up download switches on and hands to the
// advertisement networks, the reminders, the update notice and the cross-promotion. A
// fresh record is the offline game: no advertising, no update, a reminder after one hour.
#include <string>
#include <string_view>

struct mydtatajson {
  bool is_pub_inapp = false;
  bool canshow_inter = false;
  bool canshowads = false;
  bool canshowbanner = false;
  bool canshow_rewardvideo = false;
  bool canshow_openads = false;
  bool canshow_openads_instart = false;
  bool isadmobads = false;
  bool isironsrc_ads = false;
  bool isbanner_ironsrc = false;
  bool isfromgplay = false;
  std::string open_ads_id;
  std::string banner_ads_id;
  std::string interstital_ads_id;
  std::string video_ads_id;
  std::string ironsource_id;
  std::string update_message;
  std::string dropbox_adsapisharelink;
  std::string ironsource_idBanner;
  std::string ironsource_idInterstitial;
  std::string ironsource_idRewarded;
  std::string adorder_link_v7;
  int notificationcounthoure = 1;
  int count_showinterstitial = 0;
  int app_version = 0;
  int banner_Type = 0;

  bool operator==(const mydtatajson&) const = default;
};

// Reads a configuration document, {"game_settings": [record, ...]}, onto a fresh record:
// members are matched by their exact names, missing ones keep the fresh values, unknown ones
// are ignored and only the first record is read. Malformed JSON, no "game_settings", an
// empty list or a member of the wrong type fails the whole document: `out` is left as it
// was and `error` says why, in one line.
bool readGameSettings(std::string_view document, mydtatajson& out, std::string& error);
