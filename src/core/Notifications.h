#pragma once
// The platform's local notifications: a request is sent now to show after a delay, stays
// pending until it shows or is cancelled by its identifier, and outlives the game, as a
// phone keeps it after the game is closed. A request sent with the identifier of one that
// is pending replaces it.
#include <chrono>
#include <string>
#include <vector>

#include "core/Clock.h"

namespace vq {

struct NotificationColour {
  int r = 0;
  int g = 0;
  int b = 0;
  int a = 255;
};

struct NotificationRequest {
  int id = 0;
  std::chrono::seconds delay{0};
  std::string title;
  std::string message;
  std::string ticker;
  bool sound = false;
  bool vibrate = false;
  bool light = false;
  // One of the platform's small-icon choices, by number.
  int smallIcon = 0;
  NotificationColour smallIconColour;
  // The name of an image resource of the application.
  std::string largeIcon;
};

// A request waiting to show, and when it is due on the platform's clock.
struct PendingNotification {
  NotificationRequest request;
  UtcSeconds due{};
};

class Notifications {
 public:
  virtual ~Notifications() = default;

  // Returns the request's identifier.
  virtual int send(const NotificationRequest& request) = 0;
  // Nothing happens when none with that identifier is pending.
  virtual void cancel(int id) = 0;
  // In the order they are due.
  virtual std::vector<PendingNotification> pending() = 0;
};

}  // namespace vq
