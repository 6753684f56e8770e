// The remote configuration: the start-up download with its fallback, and what a good one
// switches on.
#include <string>
#include <utility>

#include "core/Http.h"
#include "core/Log.h"
#include "core/PreferenceStore.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "online/GetmyJson.h"

vq::RoutineOf<bool> GetmyJson::Fetchappinfo(bool type, std::string url) {
  vq::Http* http = world().services().http;
  if (!http) co_return false;
  const vq::HttpText reply = co_await http->getText(url);
  if (!reply.ok) {
    // An empty fallback is no address: the primary's error is the one logged.
    if (type && !urlbackup.empty()) {
      co_await Fetchappinfo(false, urlbackup);
    } else {
      vq::log("Error .. ", url, ": ", reply.error);
    }
    co_return false;
  }
  std::string error;
  if (!readGameSettings(reply.body, data, error)) {
    vq::log("Error .. ", url, ": ", error);
    co_return false;
  }
  co_return true;
}

vq::Routine GetmyJson::startupSequence() {
  // No address, no request: the offline game.
  if (json_URL.empty()) co_return;
  if (!co_await Fetchappinfo(true, json_URL)) co_return;
  ScheduleCustom(data.notificationcounthoure);
  if (data.canshowads) {
    loadopenad();
    initializeAds();
  }
  if (data.app_version > kAndroidBuildNumber) {
    isUpdateaviable = true;
    if (vq::Label* line = updateMessage.get()) line->text = data.update_message;
  }
  if (data.is_pub_inapp && co_await Fetshmbannersdata(true, data.dropbox_adsapisharelink))
    startRoutine(GetmbannersIcons());
}

void GetmyJson::sethashid(const vq::Label* input) {
  vq::PreferenceStore* prefs = world().services().prefs;
  if (!input || !prefs) return;
  prefs->setString("hashidd", input->text);
  prefs->flush();
}
