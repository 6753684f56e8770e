// A run recorded with --record plays again with --replay, headless, to the same trace,
// frame for frame: a windowed run with a few swipes, an autoplayed one with the harness's
// actions and clock moves, one whose configuration came over HTTP; a replay that is not
// one this game plays is refused in one line. Below those, what the recorder folds and
// keeps: the time steps, the pointer to the bit, a session saved at any frame.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "app/ReplayHttp.h"
#include "app/ReplayRecorder.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "platform/net/ScriptedHttp.h"
#include "support/LoopbackServer.h"
#include "support/OffscreenWindow.h"
#include "support/RunVelquor.h"

namespace {

using testsupport::readFile;
using testsupport::runVelquor;
using testsupport::TempDir;

void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Records with `options`, replays, and expects the two traces to be one.
void expectReplayedAlike(const TempDir& dir, const std::string& options) {
  const std::string replay = (dir / "run.replay").string();
  const auto recorded = runVelquor(options + " --record " + replay + " --trace " + (dir / "recorded.jsonl").string());
  if (recorded.status == 1 && recorded.output.find("no display") != std::string::npos) GTEST_SKIP() << recorded.output;
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  const auto replayed = runVelquor("--replay " + replay + " --trace " + (dir / "replayed.jsonl").string());
  ASSERT_EQ(replayed.status, 0) << replayed.output;
  const std::string want = readFile(dir / "recorded.jsonl"), got = readFile(dir / "replayed.jsonl");
  ASSERT_FALSE(want.empty());
  if (want == got) return;
  // The first line that differs says more than two files.
  const std::vector<std::string> a = lines(want), b = lines(got);
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
    ASSERT_EQ(i < a.size() ? a[i] : "(none)", i < b.size() ? b[i] : "(none)") << "trace line " << i + 1;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Replay, AWindowedRunWithSwipesPlaysAgainToTheSameTrace) {
  const ScopedEnv driver("SDL_VIDEODRIVER", "offscreen"), leaks("LSAN_OPTIONS", "detect_leaks=0");
  TempDir dir;
  writeFile(dir / "swipes.jsonl", R"({"t": 0.3, "swipe": "left"}
{"t": 0.6, "swipe": "up"}
{"t": 0.9, "pointer": "down", "x": 100, "y": 200}
{"t": 1.0, "pointer": "up", "x": 300, "y": 200}
{"t": 1.2, "app": "pause"}
{"t": 1.3, "app": "resume"}
{"t": 1.5, "quit": true}
)");
  expectReplayedAlike(
      dir, "--data-dir " + (dir / "data").string() + " --seed 4 --script " + (dir / "swipes.jsonl").string());
  const std::string replay = readFile(dir / "run.replay");
  EXPECT_NE(replay.find(R"("ptr":[100,200,"dh"])"), std::string::npos) << replay;
  EXPECT_NE(replay.find(R"({"app":"pause"})"), std::string::npos);
}

// The built-in player through the menus and a run, on the saved game a first game left,
// with the calendar's clock moved, the app sent to the background and the run reset on
// the way, and presses and calls that found nothing to take them:
// everything it did came to the world as presses, pointer steps and notices, which the
// replay gives back without it, from a saved game of its own.
TEST(Replay, AnAutoplayedRunPlaysAgainWithoutThePlayer) {
  TempDir dir;
  const std::string data = (dir / "data").string();
  const auto first = runVelquor("--headless --autoplay --seed 8 --frames 900 --data-dir " + data);
  ASSERT_EQ(first.status, 0) << first.output;
  writeFile(dir / "moves.jsonl", R"({"t": 2, "clock": "+25h"}
{"t": 7, "app": "pause"}
{"t": 7.5, "app": "resume"}
{"t": 11, "call": "Playermuving.playagain"}
{"t": 12, "press": "nosuchbutton"}
{"t": 12, "call": "Nobody.anything"}
{"t": 12, "ad": "close"}
)");
  expectReplayedAlike(dir, "--headless --autoplay --seed 9 --frames 900 --data-dir " + data + " --script " +
                               (dir / "moves.jsonl").string());
  const std::string replay = readFile(dir / "run.replay");
  EXPECT_EQ(replay.find(R"("prefs":{})"), std::string::npos) << replay.substr(0, 2000);
  EXPECT_NE(replay.find(R"({"press":"btnplay"})"), std::string::npos) << replay.substr(0, 2000);
  EXPECT_NE(replay.find(R"("clock":)"), std::string::npos);
  EXPECT_NE(replay.find(R"({"call":"Playermuving.playagain"})"), std::string::npos);
  // What the script could not do is logged again by the replay, which has no script.
  EXPECT_NE(replay.find(R"({"note":"Script line 5: no active button \"nosuchbutton\""})"), std::string::npos);
}

// The configuration's reply is handed over in the frame it came in then, though the
// server has gone by the time of the replay.
TEST(Replay, AnHttpReplyComesInTheFrameItCameInWhenRecorded) {
  TempDir dir;
  std::string options;
  {
    testsupport::LoopbackServer server;
    server.serve("/settings.json", R"({"game_settings": [{"notificationcounthoure": 3}]})");
    options = "--headless --seed 2 --frames 400 --clock 2026-12-23T09:00:00Z --data-dir " + (dir / "data").string() +
              " --config-url " + server.url("/settings.json");
    const std::string replay = (dir / "run.replay").string();
    const auto recorded = runVelquor(options + " --record " + replay + " --trace " + (dir / "recorded.jsonl").string());
    ASSERT_EQ(recorded.status, 0) << recorded.output;
  }
  const auto replayed =
      runVelquor("--replay " + (dir / "run.replay").string() + " --trace " + (dir / "replayed.jsonl").string());
  ASSERT_EQ(replayed.status, 0) << replayed.output;
  const std::string trace = readFile(dir / "replayed.jsonl");
  EXPECT_NE(trace.find(R"("ok":true,"status":200)"), std::string::npos);
  EXPECT_EQ(trace, readFile(dir / "recorded.jsonl"));
}

TEST(Replay, AFileThatIsNotAReplayOfThisGameIsRefusedInOneLine) {
  TempDir dir;
  const std::string start =
      R"({"replay":"velquor","version":1,"seed":1,"fps":60,"screen":[1080,1920],"ads":"available",)"
      R"("config-url":"","config-fallback":"","promo-url":"","clock":"2026-12-23T09:00:00Z","store":{"prefs":{}}})";
  struct Case {
    const char* what;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"not JSON", "{\"replay\"\n", "replay line 1: not valid JSON"},
      {"an empty file", "", "the replay is empty"},
      {"a script", R"({"t": 1, "swipe": "left"})", "replay line 1: not a velquor replay"},
      {"another version", R"({"replay":"velquor","version":2})",
       "replay line 1: a replay of version 2; this game plays version 1"},
      {"inputs beyond the steps", start + "\n" + R"({"f":1,"keys":["back"]})",
       "replay line 2: frame 1 is beyond the recorded time steps"},
      {"frames out of order",
       start + "\n" + R"({"dt":0.016,"n":9})" + "\n" + R"({"f":5,"keys":["back"]})" + "\n" +
           R"({"f":4,"keys":["back"]})",
       "replay line 4: \"f\" must be a whole number from 5"},
      {"a stored value of no type kept",
       R"({"replay":"velquor","version":1,"seed":1,"fps":60,"screen":[1,1],)"
       R"("ads":"none","config-url":"","config-fallback":"","promo-url":"",)"
       R"("clock":"2026-12-23T09:00:00Z","store":{"prefs":{"coins":1.5}}})",
       "replay line 1: \"store\""},
      {"an unknown action", start + "\n" + R"({"dt":0.016,"n":2})" + "\n" + R"({"f":2,"do":[{"jump":"x"}]})",
       "replay line 3: unknown action"},
  };
  for (const Case& c : cases) {
    writeFile(dir / "bad.replay", c.text);
    const auto r = runVelquor("--replay " + (dir / "bad.replay").string());
    EXPECT_EQ(r.status, 2) << c.what << ": " << r.output;
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << c.what << ": " << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.what << ": " << r.output;
  }
  const auto withScript = runVelquor("--replay " + (dir / "bad.replay").string() + " --autoplay");
  EXPECT_EQ(withScript.status, 2) << withScript.output;
}

// A session kept in memory, saved at a frame, reads back with every time step exact (runs
// of equal ones folded, changing ones listed) and the pointer as the world found it.
TEST(Replay, ASavedSessionReadsBackExactly) {
  TempDir dir;
  vq::World world;
  velquor::ReplayRecorder recorder(R"({"replay":"velquor","version":1,"seed":7,"fps":60,"screen":[1080,1920],)"
                                   R"("ads":"none","config-url":"","config-fallback":"","promo-url":"",)"
                                   R"("clock":"2026-12-23T09:00:00Z","store":{"prefs":{"coins":12}}})",
                                   world, vq::UtcSeconds{}, nullptr, true);
  std::vector<float> steps(150, 1 / 60.0f);
  for (int i = 0; i < 70; ++i) steps[40 + i] = 0.01f + 0.0001f * float(i % 7);
  steps[120] = 0.7f;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (i == 50) world.input().pointer.press({12.25f, 1e-7f});
    if (i == 51) world.input().pointer.lift({0.1f, 1919.9f});
    recorder.beforeFrame(world, steps[i]);
    world.frame(steps[i]);
    recorder.afterFrame(world, std::nullopt);
    if (i == 99) {
      ASSERT_TRUE(recorder.saveSession(dir / "at100.replay", 100));
    }
  }
  ASSERT_TRUE(recorder.saveSession(dir / "all.replay", 150));

  std::ifstream all(dir / "all.replay");
  const velquor::Replay r = velquor::readReplay(all);
  EXPECT_EQ(r.start.seed, 7u);
  EXPECT_EQ(r.start.store["prefs"]["coins"], 12);
  EXPECT_EQ(r.frameCount, 150);
  EXPECT_EQ(r.dts, steps);
  ASSERT_EQ(r.frames.size(), 2u);
  EXPECT_EQ(r.frames[0].frame, 51);
  ASSERT_TRUE(r.frames[0].pointer && r.frames[0].pointer->wentDown && r.frames[0].pointer->held);
  EXPECT_EQ(r.frames[0].pointer->at, vq::Vec2(12.25f, 1e-7f));
  ASSERT_TRUE(r.frames[1].pointer && r.frames[1].pointer->released && !r.frames[1].pointer->held);
  EXPECT_EQ(r.frames[1].pointer->at, vq::Vec2(0.1f, 1919.9f));

  std::ifstream early(dir / "at100.replay");
  const velquor::Replay e = velquor::readReplay(early);
  EXPECT_EQ(e.frameCount, 100);
  EXPECT_EQ(e.dts, std::vector<float>(steps.begin(), steps.begin() + 100));
}

// F12 in the window: beside its picture, the session from its start to the frame F12 came
// in, which plays.
TEST(Replay, F12SavesTheSessionSoFarBesideTheScreenshot) {
  const ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  TempDir dir;
  // The key waits in SDL's queue for the window's first look.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_Event f12{};
  f12.type = SDL_KEYDOWN;
  f12.key.keysym.sym = SDLK_F12;
  SDL_PushEvent(&f12);
  int status = 0;
  {
    const testsupport::DriverLeaksIgnored driverLeaks;
    status = velquor::run(velquor::parseOptions({"--data-dir", dir.path().string(), "--seed", "5", "--frames", "4"}));
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  if (status == 1) GTEST_SKIP() << "no window can be made here";
  ASSERT_EQ(status, 0);
  std::vector<std::filesystem::path> replays;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().extension() == ".replay") replays.push_back(entry.path());
  ASSERT_EQ(replays.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(replays[0]).replace_extension(".png")));
  std::ifstream in(replays[0]);
  const velquor::Replay r = velquor::readReplay(in);
  EXPECT_EQ(r.start.seed, 5u);
  EXPECT_EQ(r.frameCount, 1);
  const auto replayed = runVelquor("--replay " + replays[0].string());
  EXPECT_EQ(replayed.status, 0) << replayed.output;
}

// Replies recorded through the real client's stand-in and given back by the replay's:
// each in the frame it came in, a body that is not text and a picture byte for byte, a
// failure with its error, and a request cancelled early never answered.
TEST(Replay, HttpRepliesComeBackInTheirFramesByteForByte) {
  TempDir dir;
  const std::string binary("\xff\x00\xfe{", 4);
  auto picture = std::make_shared<vq::Picture>();
  picture->width = 2;
  picture->height = 1;
  picture->rgba = {1, 2, 3, 4, 250, 251, 252, 253};
  auto server = std::make_unique<vq::ScriptedHttp>();
  server->reply("http://a/doc", vq::ScriptedHttp::answer(200, binary), 2);
  server->replyImage("http://a/icon.png", vq::ScriptedHttp::answerImage(200, picture), 3);
  server->reply("http://a/late", vq::ScriptedHttp::answer(200, "late"), 3);

  // The requests of both runs, made alike; the frames each answer came in.
  struct Requests {
    vq::HttpRequest<vq::HttpText> doc, offline, late;
    vq::HttpRequest<vq::HttpPicture> icon;
    std::vector<int64_t> answered = std::vector<int64_t>(4, -1);
  };
  auto request = [](vq::Http& http) {
    return Requests{http.getText("http://a/doc"), http.getText("http://a/none"), http.getText("http://a/late"),
                    http.getImage("http://a/icon.png")};
  };
  auto play = [](vq::World& world, Requests& r, velquor::ReplayRecorder* recorder) {
    for (int frame = 1; frame <= 4; ++frame) {
      if (recorder) recorder->beforeFrame(world, 1 / 60.0f);
      world.frame(1 / 60.0f);
      if (recorder) recorder->afterFrame(world, std::nullopt);
      if (frame == 1) r.late = vq::HttpRequest<vq::HttpText>(vq::Outcome<vq::HttpText>(), nullptr);
      const bool done[] = {r.doc.done(), r.offline.done(), r.late.done(), r.icon.done()};
      for (size_t i = 0; i < 4; ++i)
        if (done[i] && r.answered[i] < 0) r.answered[i] = frame;
    }
  };

  std::FILE* file = std::fopen((dir / "http.replay").c_str(), "wb");
  ASSERT_TRUE(file);
  vq::World recordedWorld;
  velquor::ReplayRecorder recorder(R"({"replay":"velquor","version":1,"seed":7,"fps":60,"screen":[1080,1920],)"
                                   R"("ads":"none","config-url":"","config-fallback":"","promo-url":"",)"
                                   R"("clock":"2026-12-23T09:00:00Z","store":{}})",
                                   recordedWorld, vq::UtcSeconds{}, file, false);
  velquor::RecordingHttp recording(std::move(server), recordedWorld.time(), recorder);
  recordedWorld.services().http = &recording;
  Requests recorded = request(recording);
  play(recordedWorld, recorded, &recorder);
  recorder.finish(4);
  std::fclose(file);

  std::ifstream in(dir / "http.replay");
  const velquor::Replay replay = velquor::readReplay(in);
  EXPECT_EQ(replay.replies.size(), 3u);
  vq::World replayedWorld;
  velquor::ReplayedHttp replaying(replay.replies, replayedWorld.time());
  replayedWorld.services().http = &replaying;
  Requests replayed = request(replaying);
  play(replayedWorld, replayed, nullptr);

  EXPECT_EQ(replayed.answered, recorded.answered);
  EXPECT_EQ(recorded.answered, (std::vector<int64_t>{2, 1, -1, 3}));
  EXPECT_EQ(replayed.doc.await_resume().body, binary);
  const vq::HttpText offline = replayed.offline.await_resume();
  EXPECT_FALSE(offline.ok);
  EXPECT_EQ(offline.error, "Could not connect to server");
  const vq::HttpPicture icon = replayed.icon.await_resume();
  ASSERT_TRUE(icon.ok && icon.body);
  EXPECT_EQ(icon.body->width, 2);
  EXPECT_EQ(icon.body->rgba, picture->rgba);
}

}  // namespace
