#pragma once
// The desktop's notification service, reached through libnotify on a thread of its own,
// so that a slow service never holds up a frame. The thread starts with the first request
// shown. When no service answers (no session bus, no notification daemon) the requests
// are dropped and the first failure is written to the log, once.
#include <memory>
#include <string>
#include <thread>

#include "platform/notify/NotificationDisplay.h"

namespace vq {

class LibnotifyDisplay : public NotificationDisplay {
 public:
  explicit LibnotifyDisplay(std::string appName);
  // Waits for the request being shown, if any; drops those still queued.
  ~LibnotifyDisplay() override;
  LibnotifyDisplay(const LibnotifyDisplay&) = delete;
  LibnotifyDisplay& operator=(const LibnotifyDisplay&) = delete;

  void show(const NotificationRequest& request) override;
  void poll() override;

 private:
  struct Shared;
  void work();

  std::string appName_;
  std::unique_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace vq
