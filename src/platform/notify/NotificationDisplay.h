#pragma once
// Where the desktop shows a notification that is due.
#include "core/Notifications.h"

namespace vq {

class NotificationDisplay {
 public:
  virtual ~NotificationDisplay() = default;
  // Puts it on the screen; never waits for the desktop.
  virtual void show(const NotificationRequest& request) = 0;
  // Main thread, once a frame: writes to the log what went wrong since the last call.
  virtual void poll() {}
};

}  // namespace vq
