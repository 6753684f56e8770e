// Any values in a saved game's prefs.sqlite, as another program or a damaged disk could
// leave them: the store opens on them and the game's readers of stored values (the
// progress, the daily rewards, the pending reminders) read them, go on and write again,
// never crashing and never breaking their own rules.
//
// The input: stored_values_input.h.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/Log.h"
#include "core/World.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/StoredDailyRewards.h"
#include "platform/notify/StoredNotifications.h"
#include "progress/managerdata.h"
#include "stored_values_input.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own, memory-backed where there is one (the store syncs every
// commit), removed when the fuzzer ends.
class ScratchDir {
 public:
  ScratchDir() {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    path_ = base / ("velquor-stored-values-" + std::to_string(getpid()));
    fs::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& storeFile() {
  static const ScratchDir dir;
  static const fs::path file = dir.path() / "prefs.sqlite";
  return file;
}

void removeStore() {
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(storeFile().string() + suffix);
}

void checkDailyRewards(vq::SqlitePreferenceStore& store, vq::SettableClock& clock) {
  vq::StoredDailyRewards rewards(store, store.table(vq::StoredDailyRewards::kTable), clock,
                                 {{"100", 100, "coin"}, {"1", 1, "key"}, {"300", 300, "coin"}});
  const int day = rewards.day();
  if (day < 1 || day > rewards.dayCount()) std::abort();
  const bool ready = rewards.ready();
  if (rewards.claim() != ready) std::abort();
  // A claim is the last for a day: the next one is 24 hours on.
  if (ready && (rewards.ready() || rewards.nextClaimAt() != clock.now() + vq::StoredDailyRewards::kBetweenClaims))
    std::abort();
  // The claims walk the days in order, whatever count was stored.
  if (rewards.day() != (ready ? day % rewards.dayCount() + 1 : day)) std::abort();
}

void checkNotifications(vq::SqlitePreferenceStore& store, const vq::SettableClock& clock) {
  vq::StoredNotifications notifications(store.table(vq::StoredNotifications::kTable), clock);
  const std::vector<vq::PendingNotification> pending = notifications.pending();
  if (!std::is_sorted(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.due < b.due; }))
    std::abort();
  notifications.deliverDue();
  for (const vq::PendingNotification& p : notifications.pending())
    if (p.due <= clock.now()) std::abort();
  vq::NotificationRequest request;
  request.id = 5;
  request.delay = std::chrono::hours(2);
  notifications.send(request);
  const std::vector<vq::PendingNotification> sent = notifications.pending();
  if (std::count_if(sent.begin(), sent.end(), [](const auto& p) { return p.request.id == 5; }) != 1) std::abort();
  notifications.cancel(5);
  for (const vq::PendingNotification& p : notifications.pending())
    if (p.request.id == 5) std::abort();
}

void checkProgress(vq::SqlitePreferenceStore& store) {
  vq::World world;
  world.services().prefs = &store;
  managerdata& data = world.create("managerdata").add<managerdata>();
  // The daily boxes of an older game are owed as boxes now.
  if (store.getInt("dailybox") > 0) std::abort();
  data.savecoin(7);
  data.savekey(-3);
  data.SaveBoxes(1);
  data.GetBoxes();
  data.getsetting();
  data.GetFly();
  data.Getnowcharacter();
  data.Getvanuser();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The store says in the log what it reads as another type: a line a run, not wanted here.
  vq::logsink::setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  removeStore();
  if (!storedvalues::writeStoredValues(storeFile(), std::string_view(reinterpret_cast<const char*>(bytes), size)))
    std::abort();
  {
    vq::SqlitePreferenceStore store(storeFile(), {vq::StoredDailyRewards::kTable, vq::StoredNotifications::kTable});
    // Values of any kind are the game's to read, never a reason to set the file aside.
    if (!store.durable()) std::abort();
    vq::SettableClock clock(*vq::parseUtc("2026-12-23T09:00:00Z"));
    checkDailyRewards(store, clock);
    checkNotifications(store, clock);
    checkProgress(store);
  }
  removeStore();
  return 0;
}
