// The pause of a run: the pause button and the app's background stop the run's time and
// keep the time scale it had; resume counts three beats of real time and gives the run
// that time scale back. The settings open from the pause panel over the main menu's
// backdrop and close back to the pause.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Button.h"
#include "core/Widgets.h"
#include "platform/MemoryPreferenceStore.h"
#include "progress/managerdata.h"
#include "run/run.h"
#include "scene/camerarig.h"
#include "scene/character.h"
#include "scene/hud.h"
#include "scene/pause.h"
#include "support/PhysicsWorld.h"
#include "support/RunStart.h"
#include "support/RunVelquor.h"
#include "ui/Delaystart.h"
#include "ui/PauseState.h"
#include "ui/Soundmanager.h"
#include "ui/UImanager.h"
#include "ui/inthepanelpause.h"

namespace {

// A run in progress with the in-run display and the pause, and stand-ins for the main
// menu's objects that the settings hide over a pause.
class PauseTest : public ::testing::Test {
 protected:
  PauseTest() {
    world().services().prefs = &store;
    world().addScene("pause", [](vq::World& scene) {
      scene.create("managerdata").add<managerdata>();
      UImanager& menus = scene.create("UImanager").add<UImanager>();
      buildHud(scene, menus);
      buildPause(scene, menus);
      vq::SceneObject& main = scene.create("panelmain");
      scene.create("btnMe", &main);
      scene.create("tabplaymain", &main);
      main.setActive(false);
      buildCharacter(scene);
      buildCameraRig(scene);
    });
    world().loadSceneNow("pause");
    testsupport::startRunNow(world());
    frames(1);
    // No speed-up while the tests set the time scale.
    run().coinforuplv = 1 << 30;
  }

  vq::World& world() { return w.world; }
  RunState& run() { return world().context<RunState>(); }
  inthepanelpause& pause() { return *world().instance<inthepanelpause>(); }
  float timeScale() { return world().time().timeScale(); }
  void frames(int count) { w.frames(count); }
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  bool shows(const char* name) { return world().find(name) != nullptr; }
  void press(const char* name) {
    vq::SceneObject* o = world().find(name);
    ASSERT_NE(o, nullptr) << name << " is not shown";
    o->get<vq::Button>()->click();
  }
  std::string beat() { return pause().showtextwhait->get<Delaystart>()->delaysecon->text; }
  float runZ() { return world().instance<Playermuving>()->object().position().z; }

  vq::MemoryPreferenceStore store;
  testsupport::PhysicsWorld w;
};

TEST_F(PauseTest, APauseDuringASpeedUpResumesAtThatSpeed) {
  world().time().setTimeScale(1.1f);
  frames(2);
  press("BtnPause");
  EXPECT_TRUE(shows("panelpause"));
  EXPECT_FALSE(shows("panelshowitem"));
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(world().context<PauseState>().datatime, 1.1f);
  const float z = runZ();
  seconds(3);
  EXPECT_EQ(runZ(), z) << "the run stands still while paused";

  press("btnresume");
  EXPECT_FALSE(shows("panelpause"));
  EXPECT_TRUE(shows("panelshowitem"));
  EXPECT_TRUE(shows("showtextwhait"));
  // Three beats of real time, the game's time standing still until the last.
  std::vector<std::string> beats;
  while (shows("showtextwhait") && beats.size() < 400) {
    frames(1);
    if (beats.empty() || beats.back() != beat()) beats.push_back(beat());
    if (shows("showtextwhait")) {
      EXPECT_EQ(timeScale(), 0.0f);
    }
  }
  EXPECT_EQ(beats, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_FLOAT_EQ(timeScale(), 1.1f);
  EXPECT_EQ(world().context<PauseState>().delaysecons, 3);
  frames(10);
  EXPECT_GT(runZ(), z);
}

TEST_F(PauseTest, TheCountdownBeatsOnceARealSecond) {
  press("BtnPause");
  press("btnresume");
  frames(1);
  EXPECT_EQ(beat(), "3");
  seconds(0.9f);
  EXPECT_EQ(beat(), "3");
  seconds(0.2f);
  EXPECT_EQ(beat(), "2");
  EXPECT_EQ(timeScale(), 0.0f);
  seconds(0.8f);
  EXPECT_TRUE(shows("showtextwhait"));
  seconds(0.2f);
  EXPECT_FALSE(shows("showtextwhait"));
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(PauseTest, ThreeBeatsShowThreeTwoOneAndTheThirdEndsTheCountdown) {
  world().time().setTimeScale(1.05f);
  pause().pause();
  vq::SceneObject& countdown = *pause().showtextwhait.get();
  countdown.setActive(true);
  Delaystart& beats = *countdown.get<Delaystart>();
  for (const char* shown : {"3", "2"}) {
    beats.showdelaytext();
    EXPECT_EQ(beat(), shown);
    EXPECT_TRUE(countdown.activeSelf());
    EXPECT_EQ(timeScale(), 0.0f);
  }
  beats.showdelaytext();
  EXPECT_EQ(beat(), "1");
  EXPECT_FALSE(countdown.activeSelf());
  EXPECT_FLOAT_EQ(timeScale(), 1.05f);
  EXPECT_EQ(world().context<PauseState>().delaysecons, 3);
}

TEST_F(PauseTest, APauseIsIgnoredOutsideARunBelowRunningSpeedAndDuringTheCountdown) {
  run().speedmuving = 10;
  pause().pause();
  EXPECT_FALSE(shows("panelpause"));
  EXPECT_EQ(timeScale(), 1.0f);
  // Dead, at running speed, with the in-run display still up.
  run().speedmuving = 16;
  run().isplay = false;
  press("BtnPause");
  EXPECT_FALSE(shows("panelpause"));
  EXPECT_EQ(timeScale(), 1.0f);
  run().isplay = true;

  run().speedmuving = 16;
  pause().pause();
  pause().Resume();
  frames(1);
  pause().pause();
  EXPECT_FALSE(shows("panelpause")) << "a countdown runs";
  seconds(2.5f);
  EXPECT_EQ(timeScale(), 1.0f);
  pause().pause();
  EXPECT_TRUE(shows("panelpause"));
}

TEST_F(PauseTest, TheScoreCrossingASpeedUpAtThePauseWaitsForTheResume) {
  press("BtnPause");
  run().coinforuplv = 100;
  run().coinmuving = 200;
  frames(5);
  EXPECT_EQ(timeScale(), 0.0f) << "the run stands still under the pause panel";
  press("btnresume");
  seconds(2.5f);
  EXPECT_FLOAT_EQ(timeScale(), 1.05f);
}

TEST_F(PauseTest, TheBackgroundPausesARunAndKeepsAPauseAsItWas) {
  world().time().setTimeScale(1.1f);
  world().notifyAppPause(true);
  EXPECT_TRUE(shows("panelpause"));
  EXPECT_EQ(timeScale(), 0.0f);
  // Back again, and away and back once more: still paused, the saved scale kept.
  world().notifyAppPause(false);
  frames(30);
  world().notifyAppPause(true);
  world().notifyAppPause(false);
  frames(30);
  EXPECT_TRUE(shows("panelpause"));
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(world().context<PauseState>().datatime, 1.1f);
  press("btnresume");
  seconds(2.5f);
  EXPECT_FLOAT_EQ(timeScale(), 1.1f);
}

TEST_F(PauseTest, TheBackgroundLeavesTheGameAloneOutsideARun) {
  run().isplay = false;
  world().notifyAppPause(true);
  EXPECT_FALSE(shows("panelpause"));
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(PauseTest, TheMusicStopsWithThePauseAndGoesOnWithTheResume) {
  vq::AudioSource& music = *world().instance<Soundmanager>()->backgrod.get();
  music.play();
  press("BtnPause");
  EXPECT_FALSE(music.isPlaying());
  press("btnresume");
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(PauseTest, TheSettingsOpenFromThePauseOverTheMainMenuAndCloseBackToIt) {
  press("BtnPause");
  press("btnsetinginpause");
  EXPECT_TRUE(shows("panelseting"));
  EXPECT_TRUE(shows("panelmain"));
  EXPECT_FALSE(shows("btnMe"));
  EXPECT_FALSE(shows("tabplaymain"));
  EXPECT_TRUE(world().context<PauseState>().ispause);

  press("btnclosesetting");
  EXPECT_FALSE(shows("panelseting"));
  EXPECT_FALSE(shows("panelmain"));
  EXPECT_FALSE(world().context<PauseState>().ispause);
  EXPECT_TRUE(shows("panelpause"));
  press("btnresume");
  seconds(2.5f);
  EXPECT_EQ(timeScale(), 1.0f);
}

// The game as a script plays it: the app goes to the background and comes back during an
// autoplayed first run, which stays paused until resume and its countdown, and then runs
// on at the time scale it had (a first game's start sequence leaves it below 1).
TEST(PauseScript, TheBackgroundPausesTheRunUntilResumeAndItsCountdown) {
  testsupport::TempDir dir;
  std::ofstream(dir / "s.jsonl") << "{\"t\":21.5,\"app\":\"pause\"}\n"
                                 << "{\"t\":22,\"app\":\"resume\"}\n"
                                 << "{\"t\":23.5,\"press\":\"btnresume\"}\n";
  const auto r =
      testsupport::runVelquor("--headless --autoplay --seconds 28.5 --seed 3 --data-dir " + (dir / "data").string() +
                              " --script " + (dir / "s.jsonl").string() + " --trace " + (dir / "t.jsonl").string());
  ASSERT_EQ(r.status, 0) << r.output;
  std::istringstream trace(testsupport::readFile(dir / "t.jsonl"));
  double scaleBefore = -1, pausedAt = -1;
  int pausedFrames = 0, resumedFrames = 0;
  for (std::string line; std::getline(trace, line);) {
    const auto frame = nlohmann::json::parse(line);
    const double t = frame["t"], scale = frame["timescale"];
    if (t < 21.5) {
      scaleBefore = scale;
    } else if (t > 21.55 && t < 23.5) {
      EXPECT_EQ(scale, 0.0) << "at " << t;
      if (pausedAt < 0) pausedAt = frame["gt"];
      EXPECT_EQ(frame["gt"].get<double>(), pausedAt) << "at " << t;
      pausedFrames++;
    } else if (t > 23.55 && t < 25.4) {
      EXPECT_EQ(scale, 0.0) << "the countdown runs at " << t;
    } else if (t > 25.7) {
      EXPECT_FLOAT_EQ(scale, scaleBefore) << "at " << t;
      EXPECT_TRUE(frame["isplay"].get<bool>());
      resumedFrames++;
    }
  }
  EXPECT_GT(scaleBefore, 0.0);
  EXPECT_GT(pausedFrames, 100);
  EXPECT_GT(resumedFrames, 100);
}

// The settings from the main menu, as a script presses them: the panel opens over the
// menu, the switch turns the sound off (no sound is played from then on) and close
// leaves the menu as it was.
TEST(PauseScript, TheMainMenusSettingsSwitchTheSoundOff) {
  testsupport::TempDir dir;
  std::ofstream(dir / "s.jsonl") << "{\"t\":8.5,\"press\":\"btnsetinginthemain\"}\n"
                                 << "{\"t\":9,\"press\":\"btnsound\"}\n"
                                 << "{\"t\":9.5,\"press\":\"btnclosesetting\"}\n";
  const auto r =
      testsupport::runVelquor("--headless --seconds 10.5 --data-dir " + (dir / "data").string() + " --script " +
                              (dir / "s.jsonl").string() + " --trace " + (dir / "t.jsonl").string());
  ASSERT_EQ(r.status, 0) << r.output;
  std::istringstream trace(testsupport::readFile(dir / "t.jsonl"));
  const nlohmann::json menu = {"panelmain"}, settings = {"panelmain", "panelseting"};
  int soundsBefore = 0, soundsAfter = 0, withSettings = 0;
  for (std::string line; std::getline(trace, line);) {
    const auto frame = nlohmann::json::parse(line);
    const double t = frame["t"];
    for (const auto& e : frame["ev"]) (t < 9 ? soundsBefore : soundsAfter) += e["ev"] == "sound";
    if (t > 8.55 && t < 9.45) {
      EXPECT_EQ(frame["ui"], settings) << "at " << t;
      withSettings++;
    }
    if (t > 9.55) {
      EXPECT_EQ(frame["ui"], menu) << "at " << t;
    }
  }
  EXPECT_GT(withSettings, 40);
  EXPECT_GT(soundsBefore, 0) << "the music starts as the loading screen ends";
  EXPECT_EQ(soundsAfter, 0);
}

}  // namespace
