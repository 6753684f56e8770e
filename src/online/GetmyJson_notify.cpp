// The reminders: the one that invites the player back some hours after each start, with
// its text turning over three kinds, and the notice that the next daily reward is ready.
#include <chrono>
#include <cstdint>
#include <limits>

#include "core/Notifications.h"
#include "core/Random.h"
#include "core/Trace.h"
#include "core/World.h"
#include "online/GetmyJson.h"
#include "progress/progress.h"

namespace {

struct ReminderText {
  const char* title;
  const char* message;
};

// By the stored "notificationnum"; the next start takes the one after.
constexpr ReminderText kReminders[] = {
    {"Velquor", "The Tavrina are bored, come back today for a run with her!"},
    {"Tavrina need your help!", "Your Tavrina need you! go for a run with her today!"},
    {"Velquor", "Why not hop back over and go running with your Tavrina today?"},
};
constexpr int kReminderKinds = static_cast<int>(std::size(kReminders));

// The game's own small icon among the platform's choices, and the large one's resource.
constexpr int kSmallIcon = 6;
constexpr const char* kLargeIcon = "app_icon";
constexpr uint64_t kReminderDraws = 0x6e6f74696679;  // "notify"

vq::NotificationRequest request(int id, std::chrono::seconds delay, std::string title, std::string message,
                                vq::NotificationColour colour) {
  vq::NotificationRequest r;
  r.id = id;
  r.delay = delay;
  r.title = std::move(title);
  r.message = std::move(message);
  r.ticker = "Ticker";
  r.sound = r.vibrate = r.light = true;
  r.smallIcon = kSmallIcon;
  r.smallIconColour = colour;
  r.largeIcon = kLargeIcon;
  return r;
}

// Sends the request when the platform has notifications, and says so in the trace.
void send(vq::World& world, const vq::NotificationRequest& r) {
  vq::Notifications* notifications = world.services().notifications;
  if (!notifications) return;
  notifications->send(r);
  if (vq::Trace* trace = world.trace())
    trace->event(
        {{"ev", "notify"}, {"action", "send"}, {"id", r.id}, {"delay_s", r.delay.count()}, {"title", r.title}});
}

}  // namespace

void GetmyJson::ScheduleCustom(int hours) {
  managerdata* store = world().instance<managerdata>();
  if (!store) return;
  // Drawn apart from the game's random source: a configuration that arrives a frame sooner
  // or later must not change the run a seed replays.
  // Above the daily notice's number, which the reminder would otherwise replace or cancel.
  vq::Random draw(world().random().seed() ^ kReminderDraws);
  m_id = draw.range(kDailyNotice + 1, std::numeric_limits<int>::max());
  store->savenotificationid(m_id);
  const int next = store->getnotification();
  if (next >= 0 && next < kReminderKinds) {
    Titlenotifi = kReminders[next].title;
    Messagenotifi = kReminders[next].message;
    store->savenotification((next + 1) % kReminderKinds);
  }
  send(world(), request(m_id, std::chrono::hours(hours), Titlenotifi, Messagenotifi, {252, 212, 17, 255}));
}

void GetmyJson::sentrewaeddailynotify() {
  send(world(), request(kDailyNotice, std::chrono::days(1), "Velquor", "Your Free Reward is ready to open!",
                        {248, 159, 2, 255}));
}

void GetmyJson::CancalNotification(int id) {
  vq::Notifications* notifications = world().services().notifications;
  if (!notifications) return;
  notifications->cancel(id);
  if (vq::Trace* trace = world().trace()) trace->event({{"ev", "notify"}, {"action", "cancel"}, {"id", id}});
}

void GetmyJson::cancelLastReminder() {
  if (const managerdata* store = world().instance<managerdata>()) CancalNotification(store->getnotificationid());
}
