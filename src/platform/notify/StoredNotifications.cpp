/*
 * Keeps the pending requests as one JSON text in a preference row and shows each when its time
 * comes. send and cancel read the whole list, change it and write it back; of the list itself only
 * the earliest due time stays in memory. deliverDue compares that time with the clock and reads
 * the row only once it is reached. Lists are kept sorted by due time, which both send and
 * deliverDue rely on.
 */
#include "platform/notify/StoredNotifications.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "platform/notify/NotificationJson.h"

namespace vq {

namespace {
constexpr const char* kPending = "pending";
constexpr std::chrono::seconds kLongestDelay = std::chrono::years(100);
}  // namespace

StoredNotifications::StoredNotifications(PreferenceStore& table, const Clock& clock, NotificationDisplay* display)
    : table_(table), clock_(clock), display_(display) {
  // Picks up requests left from an earlier run, so that overdue ones show at the first deliverDue.
  noteNextDue(read());
}

std::vector<PendingNotification> StoredNotifications::read() {
  std::vector<PendingNotification> requests;
  const std::string text = table_.getString(kPending);
  if (text.empty()) return requests;
  std::string why;
  // With exceptions off, malformed text gives a discarded value, which is no array and so is
  // reported below.
  const NotificationJson list = NotificationJson::parse(text, nullptr, false);
  if (!list.is_array()) {
    why = "not a list";
  } else {
    for (const NotificationJson& entry : list) {
      std::string entryWhy;
      if (auto request = pendingFromJson(entry, entryWhy)) {
        requests.push_back(std::move(*request));
      } else {
        // One bad entry does not cost the others; the last reason found is the one logged.
        why = entryWhy;
      }
    }
  }
  // Said once: what cannot be read is dropped at the next write.
  if (!why.empty() && !reportedUnreadable_) {
    reportedUnreadable_ = true;
    log("Notifications: a stored request cannot be read and is dropped: ", why);
  }
  // Stable, so requests due at the same second keep their stored order.
  std::stable_sort(requests.begin(), requests.end(),
                   [](const PendingNotification& a, const PendingNotification& b) { return a.due < b.due; });
  return requests;
}

void StoredNotifications::write(const std::vector<PendingNotification>& requests) {
  NotificationJson list = NotificationJson::array();
  for (const PendingNotification& p : requests) list.push_back(toJson(p));
  table_.setString(kPending, list.dump());
  noteNextDue(requests);
}

void StoredNotifications::noteNextDue(const std::vector<PendingNotification>& requests) {
  // With an empty list this stays at the maximum, and deliverDue returns early.
  nextDue_ = UtcSeconds::max();
  for (const PendingNotification& p : requests) nextDue_ = std::min(nextDue_, p.due);
}

int StoredNotifications::send(const NotificationRequest& request) {
  std::vector<PendingNotification> requests = read();
  // A request sent again under the same identifier replaces the pending one.
  std::erase_if(requests, [&](const PendingNotification& p) { return p.request.id == request.id; });
  const std::chrono::seconds delay = std::clamp(request.delay, std::chrono::seconds(0), kLongestDelay);
  PendingNotification sent{request, clock_.now() + delay};
  // The clamped delay is stored, so that it agrees with the due time: -5 is kept as 0.
  sent.request.delay = delay;
  // Goes behind requests due at the same time: a new 20 among 10, 20, 30 lands before the 30.
  const auto at = std::upper_bound(requests.begin(), requests.end(), sent.due,
                                   [](UtcSeconds due, const PendingNotification& p) { return due < p.due; });
  requests.insert(at, std::move(sent));
  write(requests);
  return request.id;
}

void StoredNotifications::cancel(int id) {
  std::vector<PendingNotification> requests = read();
  // An unknown identifier changes nothing, so nothing is written.
  if (std::erase_if(requests, [id](const PendingNotification& p) { return p.request.id == id; })) write(requests);
}

void StoredNotifications::deliverDue() {
  // Comes before the early return, as a failure may arrive long after its request was shown.
  if (display_) display_->poll();
  const UtcSeconds now = clock_.now();
  if (now < nextDue_) return;
  std::vector<PendingNotification> requests = read();
  // The list is sorted, so the due requests are its front part; at 20, those due at 10 and 20 go
  // and 30 stays.
  const auto firstLater =
      std::find_if(requests.begin(), requests.end(), [now](const PendingNotification& p) { return p.due > now; });
  const std::vector<PendingNotification> due(requests.begin(), firstLater);
  requests.erase(requests.begin(), firstLater);
  // Forgotten before they show, so that a crash while showing shows none of them twice.
  if (!due.empty()) write(requests);
  // Needed even when nothing was due, or an outdated time would have the row read again every
  // frame.
  noteNextDue(requests);
  for (const PendingNotification& p : due) {
    log("Notification ", p.request.id, " shows: ", p.request.title);
    if (display_) display_->show(p.request);
  }
}

}  // namespace vq
