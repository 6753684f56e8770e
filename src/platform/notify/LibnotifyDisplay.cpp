/*
 * Passes notification requests to a worker thread that talks to the desktop, and brings the first
 * failure back for the log. show queues a copy and wakes the worker; work takes the requests in
 * order and calls showNow without holding the lock, so show never waits for the desktop. The mutex
 * guards the queue, the stop flag and the failure text. The atomic flag lets poll return without
 * locking while there is nothing to report.
 */
#include "platform/notify/LibnotifyDisplay.h"

#include <libnotify/notify.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <utility>

#include "core/Log.h"

namespace vq {

struct LibnotifyDisplay::Shared {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<NotificationRequest> queue;
  bool stop = false;
  // The first failure, until poll writes it to the log; then `reported`.
  std::string failure;
  std::atomic<bool> failed{false};
  // Touched by poll alone, so it needs no lock.
  bool reported = false;
};

namespace {
// Without an address in the environment or a bus at its usual place, GLib would start a
// bus of its own (dbus-launch) that outlives the game: it is not asked.
bool sessionBusKnown() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  // With the error code a failed lookup counts as no bus instead of throwing on the worker thread.
  return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

// Empty when shown, else why not.
std::string showNow(const std::string& appName, const NotificationRequest& request) {
  // Tried again with each request until it succeeds, so a bus that appears later is still used.
  if (!notify_is_initted()) {
    if (!sessionBusKnown()) return "no session bus";
    if (!notify_init(appName.c_str())) return "libnotify cannot start";
  }
  NotifyNotification* note = notify_notification_new(request.title.c_str(), request.message.c_str(), nullptr);
  GError* error = nullptr;
  const bool shown = notify_notification_show(note, &error);
  std::string why;
  // The text is copied here because freeing the error below frees its message too.
  if (!shown) why = error ? error->message : "the notification service refused it";
  if (error) g_error_free(error);
  // Gives up only this program's reference; the notification stays on the screen.
  g_object_unref(G_OBJECT(note));
  return why;
}
}  // namespace

LibnotifyDisplay::LibnotifyDisplay(std::string appName)
    : appName_(std::move(appName)), shared_(std::make_unique<Shared>()) {}

LibnotifyDisplay::~LibnotifyDisplay() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
  }
  shared_->wake.notify_one();
  if (worker_.joinable()) worker_.join();
  // Only after the join, when the worker can no longer be inside libnotify.
  if (notify_is_initted()) notify_uninit();
}

void LibnotifyDisplay::show(const NotificationRequest& request) {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->queue.push_back(request);
  }
  if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  shared_->wake.notify_one();
}

void LibnotifyDisplay::poll() {
  Shared& s = *shared_;
  // The acquire pairs with the release in work: once the flag is seen, the failure text is
  // complete.
  if (s.reported || !s.failed.load(std::memory_order_acquire)) return;
  std::string why;
  {
    std::lock_guard lock(s.mutex);
    why = s.failure;
  }
  s.reported = true;
  log("Notifications: the desktop shows none: ", why);
}

void LibnotifyDisplay::work() {
  Shared& s = *shared_;
  for (;;) {
    NotificationRequest request;
    {
      std::unique_lock lock(s.mutex);
      s.wake.wait(lock, [&] { return s.stop || !s.queue.empty(); });
      // Tested before the queue is touched, so a stop drops what is still waiting.
      if (s.stop) return;
      request = std::move(s.queue.front());
      s.queue.pop_front();
    }
    const std::string why = showNow(appName_, request);
    // Only the first failure is kept, but later requests are still tried.
    if (why.empty() || s.failed.load(std::memory_order_relaxed)) continue;
    std::lock_guard lock(s.mutex);
    s.failure = why;
    s.failed.store(true, std::memory_order_release);
  }
}

}  // namespace vq
