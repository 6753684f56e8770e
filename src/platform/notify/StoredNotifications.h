#pragma once
// The local notifications of the desktop. The pending requests live in a table of their
// own in the preference store's file ("notifications", the row "pending": a JSON array of
// NotificationJson objects), so that a request cancelled by its identifier at a later
// start is gone as it would be on a phone. While the game runs, a request that falls due
// is shown on the display and forgotten; one that fell due while the game was closed
// shows at its next start, unless the start cancels it first. The table's writes join
// the store's batches (SqlitePreferenceStore::table, MemoryPreferenceStore::table).
//
// A delay below zero counts as zero, and one beyond a century as a century: a due time
// past the year 9999 could not be written down.
#include <vector>

#include "core/Clock.h"
#include "core/Notifications.h"
#include "core/PreferenceStore.h"
#include "platform/notify/NotificationDisplay.h"

namespace vq {

class StoredNotifications : public Notifications {
 public:
  static constexpr const char* kTable = "notifications";

  // Without a display a due request is only written to the log.
  StoredNotifications(PreferenceStore& table, const Clock& clock, NotificationDisplay* display = nullptr);

  int send(const NotificationRequest& request) override;
  void cancel(int id) override;
  std::vector<PendingNotification> pending() override { return read(); }

  // Shows the requests that are due. Main thread, once a frame; allocates nothing while
  // none is due.
  void deliverDue();

 private:
  std::vector<PendingNotification> read();
  void write(const std::vector<PendingNotification>& requests);
  void noteNextDue(const std::vector<PendingNotification>& requests);

  PreferenceStore& table_;
  const Clock& clock_;
  NotificationDisplay* display_;
  // The earliest due time of the last list read or written; the table is read again then.
  UtcSeconds nextDue_ = UtcSeconds::max();
  bool reportedUnreadable_ = false;
};

}  // namespace vq
