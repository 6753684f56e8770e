/*
 * Turns a pending notification into a JSON object and back. Both directions share the member names
 * and the order of the colour's numbers, so a change to one needs the same change in the other,
 * and lists already stored must stay readable. The due time travels as text, written by formatUtc
 * and read by parseUtc.
 */
#include "platform/notify/NotificationJson.h"

#include <cstdio>

namespace vq {

std::string formatUtc(UtcSeconds at) {
  // floor rounds towards the past, so the time of day is never negative: one second before 1970
  // gives 1969-12-31 and 23:59:59.
  const auto day = std::chrono::floor<std::chrono::days>(at);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{at - day};
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

NotificationJson toJson(const PendingNotification& pending) {
  const NotificationRequest& r = pending.request;
  const NotificationColour& c = r.smallIconColour;
  // Pairs that start with a string make the outer braces an object; the four colour numbers have
  // no such form and become an array.
  return {{"id", r.id},
          {"due", formatUtc(pending.due)},
          {"delay_s", r.delay.count()},
          {"title", r.title},
          {"message", r.message},
          {"ticker", r.ticker},
          {"sound", r.sound},
          {"vibrate", r.vibrate},
          {"light", r.light},
          {"small_icon", r.smallIcon},
          {"small_icon_colour", {c.r, c.g, c.b, c.a}},
          {"large_icon", r.largeIcon}};
}

// The first member that cannot be read gives up the whole entry, so no half-filled request gets
// out. Unknown members are ignored.
std::optional<PendingNotification> pendingFromJson(const NotificationJson& json, std::string& why) {
  try {
    PendingNotification p;
    NotificationRequest& r = p.request;
    const std::string due = json.at("due").get<std::string>();
    const std::optional<UtcSeconds> at = parseUtc(due);
    // A malformed time throws nothing, so it needs a reason of its own.
    if (!at) {
      why = "a due time that is not one: " + due;
      return std::nullopt;
    }
    p.due = *at;
    r.id = json.at("id").get<int>();
    r.delay = std::chrono::seconds(json.at("delay_s").get<long long>());
    r.title = json.at("title").get<std::string>();
    r.message = json.at("message").get<std::string>();
    r.ticker = json.at("ticker").get<std::string>();
    r.sound = json.at("sound").get<bool>();
    r.vibrate = json.at("vibrate").get<bool>();
    r.light = json.at("light").get<bool>();
    r.smallIcon = json.at("small_icon").get<int>();
    // Fewer than four numbers throw at the missing index; further ones are ignored.
    const NotificationJson& colour = json.at("small_icon_colour");
    r.smallIconColour = {colour.at(0).get<int>(), colour.at(1).get<int>(), colour.at(2).get<int>(),
                         colour.at(3).get<int>()};
    r.largeIcon = json.at("large_icon").get<std::string>();
    return p;
  } catch (const nlohmann::json::exception& e) {
    why = e.what();
    return std::nullopt;
  }
}

}  // namespace vq
