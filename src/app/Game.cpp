/*
 * Puts a game session together from its options, steps it frame by frame and takes it down. The
 * constructor builds the store, clock, recorder, network, physics and ads, hands the world plain
 * pointers to them, and only then loads the first scene. Each step lets the script, menu presser,
 * autoplayer and replay act, runs the world's frame, then lets the recorder and the trace see the
 * result. The entry point at the end picks one job: listing reminders, playing a replay, or a
 * headless or windowed game.
 */
#include "app/Game.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "app/GameTrace.h"
#include "app/ReplayHttp.h"
#include "app/ReplayRun.h"
#include "app/ReplayStart.h"
#include "app/SavedGame.h"
#include "core/Log.h"
#include "harness/Quote.h"
#include "harness/WorldActions.h"
#include "online/online.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/StoredDailyRewards.h"
#include "platform/WallClock.h"
#include "platform/net/CurlHttp.h"
#include "platform/notify/LibnotifyDisplay.h"
#include "platform/notify/NotificationJson.h"
#include "platform/url/RecordingUrlOpener.h"
#include "platform/url/XdgUrlOpener.h"
#include "progress/DailyRewardList.h"
#include "scene/mainlv.h"

namespace velquor {

namespace fs = std::filesystem;

fs::path defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as if unset: "/tmp/x" gives "/tmp/x/velquor", but "x"
  // falls through to HOME.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "velquor";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "velquor";
}

namespace {
std::vector<ScriptLine> readScript(const std::string& path) {
  std::error_code ec;
  // Opening a folder for reading can succeed on Linux, and its failed reads would then pass for an
  // empty script.
  if (fs::is_directory(path, ec)) throw OptionError("the script " + jsonQuoted(path) + " is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw OptionError("cannot read the script " + jsonQuoted(path));
  try {
    return parseScript(in);
  } catch (const ScriptError& e) {
    // Rethrown as an OptionError, the one type that run() turns into a message and exit code 2.
    throw OptionError(jsonQuoted(path) + ": " + e.what());
  }
}
}  // namespace

// One list for both the store and the saved-game snapshot, so that a recording covers the same
// tables as the store opens.
std::vector<std::string> Game::storeTables() {
  return {vq::StoredDailyRewards::kTable, vq::StoredNotifications::kTable};
}

Game::Game(const Options& options, StartPhases::Clock::time_point mainEntered, const Replay* replay)
    : options_(options), start_(mainEntered) {
  // A script that moves the calendar's clock needs one that stands still between its moves.
  bool scriptMovesClock = false;
  // The script and the trace file come first, so that a bad path to either throws before the data
  // directory is touched.
  if (!options_.scriptPath.empty()) {
    std::vector<ScriptLine> lines = readScript(options_.scriptPath);
    scriptMovesClock = std::any_of(lines.begin(), lines.end(),
                                   [](const ScriptLine& line) { return line.action == ScriptLine::Action::Clock; });
    script_ = std::make_unique<ScriptPlayer>(std::move(lines));
  }
  if (options_.autoplay) autoplayer_ = std::make_unique<Autoplayer>();
  if (options_.skipMenu) menus_ = std::make_unique<MenuPresser>(options_.autoplay);
  if (!options_.tracePath.empty()) {
    traceFile_.open(options_.tracePath, std::ios::trunc);
    if (!traceFile_) throw OptionError("cannot write the trace " + jsonQuoted(options_.tracePath));
    trace_ = std::make_unique<vq::Trace>(traceFile_, options_.traceEvery);
    vq::logsink::setCollecting(true);
  }

  dataDir_ = options_.dataDir.empty() ? defaultDataDir() : fs::path(options_.dataDir);
  std::error_code ec;
  fs::create_directories(dataDir_, ec);
  if (!ec) vq::logsink::openFile(dataDir_ / "velquor.log");

  // The seed is logged even when drawn at random, so that the session can be run again with it.
  const uint64_t seed = options_.seed ? *options_.seed : std::random_device{}();
  vq::log("Velquor seed ", seed);
  if (ec) vq::log("Cannot create the data directory ", jsonQuoted(dataDir_.string()), ": ", ec.message());

  start_.mark("data dir");
  // Kept in a local until the rewards and reminders have taken their tables; the later move hands
  // over ownership without moving the store itself, so their references stay good.
  auto store = std::make_unique<vq::SqlitePreferenceStore>(dataDir_ / "prefs.sqlite", storeTables());
  // A window keeps its session for F12's replay.
  const bool recording = !replay && (!options_.recordPath.empty() || !options_.headless);
  // Read before the rewards, the reminders or the scene can write to the store, so that the
  // recording starts from what the session found.
  const nlohmann::json savedGame = recording ? readSavedGame(dataDir_ / "prefs.sqlite", storeTables()) : nullptr;
  if (options_.clock || scriptMovesClock) {
    clock_ = std::make_unique<vq::SettableClock>(options_.clock ? *options_.clock : vq::WallClock().now());
  } else {
    auto device = std::make_unique<FrameClock>();
    // The clock is owned by clock_; this second pointer stays null with a settable clock, and
    // step() tells the two cases apart by it.
    frameClock_ = device.get();
    clock_ = std::move(device);
  }
  dailyRewards_ = std::make_unique<vq::StoredDailyRewards>(*store, store->table(vq::StoredDailyRewards::kTable),
                                                           *clock_, dailyRewardList());
  if (!options_.headless) notificationDisplay_ = std::make_unique<vq::LibnotifyDisplay>("Velquor");
  notifications_ = std::make_unique<vq::StoredNotifications>(store->table(vq::StoredNotifications::kTable), *clock_,
                                                             notificationDisplay_.get());
  store_ = std::move(store);
  start_.mark("store");
  world_ = std::make_unique<vq::World>(seed);
  world_->services().prefs = store_.get();
  world_->services().trace = trace_.get();
  world_->services().clock = clock_.get();
  world_->services().dailyRewards = dailyRewards_.get();
  world_->services().notifications = notifications_.get();
  if (replay) {
    world_->input().screen = replay->start.screen;
    // The cast is unchecked. It holds only if a settable clock was made above, so a replay's
    // options must carry a clock or a script that moves one.
    replay_ = std::make_unique<ReplayPlayer>(*replay, static_cast<vq::SettableClock&>(*clock_));
  }
  if (recording) {
    if (!options_.recordPath.empty()) {
      recordFile_.reset(std::fopen(options_.recordPath.c_str(), "wb"));
      if (!recordFile_) throw OptionError("cannot write the replay " + jsonQuoted(options_.recordPath));
    }
    // With the frame clock, both calls to now() give the same second, since a reading is kept
    // until step() calls nextFrame().
    recorder_ = std::make_unique<ReplayRecorder>(replayStart(options_, seed, *world_, clock_->now(), savedGame),
                                                 *world_, clock_->now(), recordFile_.get(), !options_.headless);
    world_->context<ActionListener>().recorder = recorder_.get();
  }
  // The real client in headless runs too: loopback servers stand in for the network there.
  if (replay) {
    http_ = std::make_unique<ReplayedHttp>(replay->replies, world_->time());
  } else if (recorder_) {
    // Holds a reference to the recorder, which therefore has to be made first.
    http_ = std::make_unique<RecordingHttp>(std::make_unique<vq::CurlHttp>(), world_->time(), *recorder_);
  } else {
    http_ = std::make_unique<vq::CurlHttp>();
  }
  http_->setTrace(trace_.get());
  world_->services().http = http_.get();
  if (options_.headless) {
    urls_ = std::make_unique<vq::RecordingUrlOpener>();
  } else {
    urls_ = std::make_unique<vq::XdgUrlOpener>();
  }
  urls_->setTrace(trace_.get());
  world_->services().urls = urls_.get();
  physics_ = std::make_unique<vq::BulletPhysics>();
  world_->addSystem(*physics_);
  world_->services().physics = physics_.get();
  ads_ = std::make_unique<vq::SimulatedAds>(*world_, options_.adsAvailable);
  world_->addSystem(*ads_);
  world_->services().ads = ads_.get();
  if (trace_) installGameTrace(*trace_, *world_);
  start_.mark("world");
  world_->context<ConfigAddresses>() = {options_.configUrl, options_.configFallback, options_.promoUrl};
  addScenes(*world_);
  // Services, systems and configuration addresses are all in place by now, so that the scene's
  // objects find them from their first moment.
  world_->loadSceneNow("mainlv");
  start_.mark("scene");
  if (options_.profile) profile_ = std::make_unique<Profile>(*world_);
}

Game::~Game() {
  vq::log(session_.line(*world_));
  // The world goes before the members its services point to, and while the log file is still open.
  world_.reset();
  vq::logsink::setCollecting(false);
  vq::logsink::closeFile();
}

bool Game::limitReached() const {
  const vq::Time& t = world_->time();
  if (options_.frames && t.frameCount() >= *options_.frames) return true;
  // The slack forgives rounding in the summed frame times: a limit of 2 seconds is met from
  // 1.999999999 on, without one more frame.
  if (options_.seconds && t.unscaledTime() >= *options_.seconds - 1e-9) return true;
  // Needs menus_, which exists because parsed options with autoplayRuns also have autoplay and
  // skipMenu set.
  if (options_.autoplayRuns && menus_->runsEnded() >= *options_.autoplayRuns) return true;
  if (replay_ && !replay_->more(*world_)) return true;
  return script_ && script_->quitRequested();
}

void Game::step(float dt) {
  // Comes before anything in the frame can look at the time, or the last frame's second would be
  // seen again.
  if (frameClock_) frameClock_->nextFrame();
  const double frameEnd = world_->time().unscaledTime() + dt;
  if (script_) script_->beforeFrame(*world_, frameEnd);
  if (menus_) menus_->beforeFrame(*world_);
  if (autoplayer_) {
    // Each run is steered for so long from the press that set it going.
    if (options_.autoplayRunSeconds) autoplayer_->steerUntil(menus_->setOffAt() + *options_.autoplayRunSeconds);
    autoplayer_->beforeFrame(*world_, frameEnd);
  }
  if (replay_) replay_->beforeFrame(*world_);
  // After every driver above, so that the recorder sees the world as the frame is about to get it.
  if (recorder_) recorder_->beforeFrame(*world_, dt);
  world_->frame(dt);
  session_.afterFrame(*world_);
  // Before the recorder's afterFrame, so that a clock reading first made here still counts as this
  // frame's. The reading is empty if nothing looked.
  notifications_->deliverDue();
  if (recorder_) recorder_->afterFrame(*world_, frameClock_ ? frameClock_->reading() : clock_->now());
  if (menus_) menus_->afterFrame(*world_);
  if (trace_) trace_->endFrame(*world_);
  if (script_) script_->afterFrame(*world_, trace_.get());
}

int Game::runHeadless() {
  // Nothing sleeps here: game time advances by a fixed step, 0.02 s at 50 fps, however long a
  // frame takes. A replay gives its own steps instead.
  const float dt = 1.0f / static_cast<float>(options_.fps);
  while (!limitReached()) {
    if (profile_) profile_->frames().beginFrame(world_->time().unscaledTime());
    step(replay_ ? replay_->nextStep(*world_) : dt);
  }
  if (profile_) profile_->report(stdout);
  if (recorder_) recorder_->finish(world_->time().frameCount());
  if (trace_) trace_->finish(*world_);
  if (traceFile_.is_open()) traceFile_.flush();
  return 0;
}

int printNotifications(const Options& options, std::FILE* out) {
  const fs::path file = (options.dataDir.empty() ? defaultDataDir() : fs::path(options.dataDir)) / "prefs.sqlite";
  // No saved game, no reminders: nothing is made to say so.
  std::error_code ec;
  // Opening the store would create the file, so a missing one ends here; an error in looking
  // counts as missing too.
  if (!fs::exists(file, ec)) return 0;
  vq::SqlitePreferenceStore store(file, {vq::StoredNotifications::kTable});
  const vq::WallClock clock;
  // No display is passed and nothing is delivered, so listing the reminders leaves them pending.
  vq::StoredNotifications notifications(store.table(vq::StoredNotifications::kTable), clock);
  for (const vq::PendingNotification& p : notifications.pending())
    std::fprintf(out, "%s\n", vq::toJson(p).dump().c_str());
  return 0;
}

int run(const Options& options, StartPhases::Clock::time_point mainEntered) {
  try {
    // Listing reminders wins over a replay, and a replay over a plain game, whatever else the
    // options say.
    if (options.notifications) return printNotifications(options, stdout);
    if (!options.replayPath.empty()) return playReplay(options, mainEntered);
    Game game(options, mainEntered);
    return options.headless ? game.runHeadless() : game.runWindowed();
  } catch (const OptionError& e) {
    std::fprintf(stderr, "velquor: %s\n", e.what());
    return 2;
  }
}

}  // namespace velquor
