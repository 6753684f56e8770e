#pragma once
// The application: the data directory, the log file, the preference store, the trace,
// the world with its scenes, and the frame loop.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/FrameClock.h"
#include "app/Options.h"
#include "app/Profile.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/SessionSummary.h"
#include "app/StartPhases.h"
#include "core/Audio.h"
#include "core/Clock.h"
#include "core/DailyRewards.h"
#include "core/Http.h"
#include "core/PreferenceStore.h"
#include "core/Trace.h"
#include "core/UrlOpener.h"
#include "core/World.h"
#include "harness/Autoplayer.h"
#include "harness/MenuPresser.h"
#include "harness/Script.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/notify/StoredNotifications.h"
#include "platform/physics/BulletPhysics.h"

namespace velquor {

// $XDG_DATA_HOME/velquor, or ~/.local/share/velquor.
std::filesystem::path defaultDataDir();

class Game {
 public:
  // Throws OptionError when a file named on the command line cannot be used. The start's
  // phases are timed from mainEntered. With a replay (which must outlive the game), the
  // frames get the recorded time steps and inputs; the options name its start.
  explicit Game(const Options& options, StartPhases::Clock::time_point mainEntered = StartPhases::Clock::now(),
                const Replay* replay = nullptr);
  ~Game();

  vq::World& world() { return *world_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // The preference store's tables besides "prefs".
  static std::vector<std::string> storeTables();
  // Runs frames at the fixed headless frame time until a limit or a quit; returns the
  // exit status.
  int runHeadless();
  // Runs frames in a window (SDL_VIDEODRIVER=offscreen: without one) in real time until
  // the window closes, a limit or a quit; returns the exit status (1: no display).
  int runWindowed();

 private:
  bool limitReached() const;
  // One frame of dt real seconds with the script, the autoplayer and the trace around it.
  void step(float dt);

  Options options_;
  StartPhases start_;
  // Its line is written to the log when the game stops.
  SessionSummary session_;
  std::filesystem::path dataDir_;
  std::unique_ptr<vq::PreferenceStore> store_;
  std::unique_ptr<vq::Clock> clock_;
  std::unique_ptr<vq::DailyRewards> dailyRewards_;
  // The reminders, kept with the store; shown on the desktop in a window, in the log headless.
  std::unique_ptr<vq::NotificationDisplay> notificationDisplay_;
  std::unique_ptr<vq::StoredNotifications> notifications_;
  std::ofstream traceFile_;
  std::unique_ptr<vq::Trace> trace_;
  // The calendar's clock of a run on the device's time, read once a frame.
  FrameClock* frameClock_ = nullptr;
  // What --record writes, and what a window keeps of its session for F12.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> recordFile_{nullptr, &std::fclose};
  std::unique_ptr<ReplayRecorder> recorder_;
  std::unique_ptr<ReplayPlayer> replay_;
  std::unique_ptr<ScriptPlayer> script_;
  std::unique_ptr<Autoplayer> autoplayer_;
  std::unique_ptr<MenuPresser> menus_;  // with --skip-menu
  std::unique_ptr<vq::AudioOutput> audio_;
  std::unique_ptr<vq::BulletPhysics> physics_;
  // Headless runs record the links they would open; windowed ones hand them to the desktop.
  std::unique_ptr<vq::UrlOpener> urls_;
  std::unique_ptr<vq::Http> http_;
  // The simulated advertisement networks; their panels live in the world.
  std::unique_ptr<vq::SimulatedAds> ads_;
  // With --profile; it outlives the world, whose components reach its timed audio output.
  std::unique_ptr<Profile> profile_;
  // Last, so that it goes first: components still use the store and trace as they go.
  std::unique_ptr<vq::World> world_;
};

// Writes the pending notifications of the options' data directory to out, one JSON object
// a line, in the order they are due; returns the exit status.
int printNotifications(const Options& options, std::FILE* out);

// Runs velquor as the options say; returns the exit status.
int run(const Options& options, StartPhases::Clock::time_point mainEntered = StartPhases::Clock::now());

}  // namespace velquor
