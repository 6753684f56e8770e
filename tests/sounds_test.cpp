// The game's sounds: each synthesised as long as its clip says, loud enough to hear but
// never clipped, the music looping without a click at the seam; and a source hands its
// clip to the audio output before it first plays. The sound manager plays nothing while
// the stored switch is off, and the coin's pitch climbs with each coin and wraps round.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/Audio.h"
#include "core/Button.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/audio/Synth.h"
#include "progress/managerdata.h"
#include "run/run.h"
#include "scene/character.h"
#include "scene/pause.h"
#include "support/AutoplayedRun.h"
#include "ui/SoundState.h"
#include "ui/Soundclips.h"
#include "ui/Soundmanager.h"
#include "ui/UImanager.h"

namespace {

std::vector<int16_t> synthesize(const vq::Clip& clip) {
  return vq::audio::synthesize(clip.recipe, clip.seconds, clip.loops);
}

TEST(Sounds, EveryClipHasItsLengthAndIsHeard) {
  std::vector<vq::Clip> clips(soundclips::kAll.begin(), soundclips::kAll.end());
  clips.insert(clips.end(), soundclips::kOnTrack.begin(), soundclips::kOnTrack.end());
  std::set<vq::SoundRecipe> recipes;
  for (const vq::Clip& clip : clips) {
    recipes.insert(clip.recipe);
    const std::vector<int16_t> s = synthesize(clip);
    EXPECT_NEAR(static_cast<double>(s.size()) / vq::audio::kSampleRate, clip.seconds, 1e-3) << clip.name;
    int peak = 0;
    double energy = 0;
    for (int16_t v : s) {
      peak = std::max(peak, std::abs(static_cast<int>(v)));
      energy += static_cast<double>(v) * v;
    }
    EXPECT_GT(peak, 20000) << clip.name;
    EXPECT_LT(peak, 32767) << clip.name;
    EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 1500.0) << clip.name;
  }
  EXPECT_EQ(recipes.size(), clips.size()) << "two clips sound the same";
  EXPECT_TRUE(vq::audio::synthesize(vq::SoundRecipe::Chime, 0.0f, false).empty());
}

TEST(Sounds, TheMusicLoopsWithoutASeam) {
  ASSERT_TRUE(soundclips::kMusic.loops);
  const std::vector<int16_t> s = synthesize(soundclips::kMusic);
  // The step across the seam is no bigger than the steps inside the tune.
  int largestStep = 0;
  for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
  // One-shot sounds fade to silence at their end.
  EXPECT_LT(std::abs(synthesize(soundclips::kCoin).back()), 600);
  EXPECT_LT(std::abs(synthesize(soundclips::kTrainHorn).back()), 600);
}

TEST(Sounds, AreTheSameEveryTime) {
  EXPECT_EQ(synthesize(soundclips::kSwipe), synthesize(soundclips::kSwipe));
}

// Writes down what the sources ask of it.
struct RecordingOutput : vq::AudioOutput {
  std::vector<std::string> calls;
  void prepare(const vq::AudioSource& s) override { calls.push_back("prepare " + s.clip); }
  void play(vq::AudioSource& s) override { calls.push_back("play " + s.clip); }
  void pause(vq::AudioSource&) override {}
  void stop(vq::AudioSource&) override {}
  void pitchChanged(vq::AudioSource&) override {}
  bool isPlaying(const vq::AudioSource&) const override { return true; }
  void forget(vq::AudioSource& s) override { calls.push_back("forget " + s.clip); }
};

TEST(Sounds, ASourcePreparesItsClipBeforeItFirstPlays) {
  RecordingOutput output;
  vq::World world;
  world.services().audio = &output;
  vq::SceneObject& o = world.create("Getitem");
  auto& source = o.add<vq::AudioSource>();
  source.setClip(soundclips::kPickUp);
  EXPECT_EQ(source.clip, "Getitem");
  EXPECT_EQ(source.clipSeconds, soundclips::kPickUp.seconds);
  EXPECT_EQ(source.recipe, vq::SoundRecipe::Sparkle);
  EXPECT_FALSE(source.loop);
  world.frame(1 / 60.0f);
  source.play();
  world.destroy(o);
  world.frame(1 / 60.0f);
  EXPECT_EQ(output.calls, (std::vector<std::string>{"prepare Getitem", "play Getitem", "forget Getitem"}));
}

// The sound manager and the settings panel with its switch, on a store of our own.
class SoundmanagerTest : public ::testing::Test {
 protected:
  SoundmanagerTest() {
    world.services().prefs = &store;
    world.addScene("sounds", [](vq::World& scene) {
      scene.create("managerdata").add<managerdata>();
      vq::SceneObject& menus = scene.create("UImanager");
      buildPause(scene, menus.add<UImanager>());
      buildSoundmanager(scene);
    });
  }

  void load() {
    world.loadSceneNow("sounds");
    world.frame(1 / 60.0f);
  }
  Soundmanager& sounds() { return *world.instance<Soundmanager>(); }
  UImanager& menus() { return *world.instance<UImanager>(); }
  vq::AudioSource& music() { return *sounds().backgrod.get(); }
  float pitch() { return world.context<SoundState>().pitchsound; }
  bool shows(const char* name) { return world.find(name) != nullptr; }
  void press(const char* name) {
    vq::SceneObject* o = world.find(name);
    ASSERT_NE(o, nullptr) << name << " is not shown";
    o->get<vq::Button>()->click();
  }
  // Every sound the manager plays, played once each, and how many started.
  int playEverything() {
    Soundmanager& s = sounds();
    for (auto play : {&Soundmanager::PlayBackgroudSound, &Soundmanager::PlayPoliceSound, &Soundmanager::PlaySwipe,
                      &Soundmanager::PlayOnCoin, &Soundmanager::Playruang, &Soundmanager::Getitemplay,
                      &Soundmanager::OpenSoundClic, &Soundmanager::PlayAgain, &Soundmanager::PlaynewHighscore})
      (s.*play)();
    int started = 0;
    for (const vq::Ref<vq::AudioSource>* source :
         {&s.backgrod, &s.police, &s.slide, &s.coin, &s.rung, &s.Getitem, &s.UIclick, &s.PlayAgian, &s.newhighscore})
      started += (*source)->plays();
    return started;
  }

  vq::MemoryPreferenceStore store;
  vq::World world;
};

TEST_F(SoundmanagerTest, EverySoundPlaysWhileTheSoundIsOn) {
  load();
  EXPECT_FALSE(music().isPlaying()) << "the music waits for the end of the loading screen";
  EXPECT_EQ(playEverything(), static_cast<int>(soundclips::kAll.size()));
  EXPECT_TRUE(music().isPlaying());
}

TEST_F(SoundmanagerTest, SoundOffSilencesEverythingAndStaysOffAfterAReload) {
  load();
  music().play();
  menus().cliconthesetting();
  EXPECT_EQ(menus().showsown->text, "Sound On");
  press("btnsound");
  EXPECT_EQ(menus().showsown->text, "Sound OFF");
  EXPECT_TRUE(shows("notshowsound"));
  EXPECT_FALSE(shows("showmysound"));
  EXPECT_FALSE(music().isPlaying());

  load();
  EXPECT_EQ(world.instance<managerdata>()->getsetting(), 0);
  EXPECT_EQ(menus().showsown->text, "Sound OFF") << "the switch reads the store when the scene starts";
  EXPECT_EQ(playEverything(), 0);
  sounds().Continued();
  EXPECT_FALSE(music().isPlaying());
  sounds().PlayCoinSound();
  EXPECT_EQ(pitch(), 0.75f) << "the coin pitch stands still";

  menus().cliconthesetting();
  press("btnsound");
  EXPECT_EQ(menus().showsown->text, "Sound On");
  EXPECT_TRUE(music().isPlaying()) << "the switch starts the music";
  sounds().Pause();
  EXPECT_FALSE(music().isPlaying()) << "a pause stops the music whatever the switch";
}

TEST_F(SoundmanagerTest, AStoredSettingOtherThanOnOrOffLeavesTheSwitchAndTheMusic) {
  store.setInt("setting", 2);
  load();
  menus().cliconthesetting();
  const std::string shown = menus().showsown->text;
  press("btnsound");
  EXPECT_EQ(world.instance<managerdata>()->getsetting(), 2);
  EXPECT_EQ(menus().showsown->text, shown);
  sounds().PlayBackgroudSound();
  EXPECT_FALSE(music().isPlaying());
  EXPECT_EQ(playEverything(), 0);
}

TEST_F(SoundmanagerTest, TheCoinPitchClimbsWithEachCoinAndWrapsRound) {
  load();
  for (int i = 0; i < 21; ++i) sounds().PlayCoinSound();
  EXPECT_NEAR(pitch(), 0.96f, 1e-4f);
  float highest = pitch();
  int wraps = 0;
  for (int i = 0; i < 60; ++i) {
    const float before = pitch();
    sounds().PlayCoinSound();
    if (pitch() < before) {
      wraps++;
      EXPECT_GE(before + 0.01f, 1.3f) << "wraps only on reaching 1.3";
      EXPECT_EQ(pitch(), 0.75f);
    } else {
      EXPECT_NEAR(pitch() - before, 0.01f, 1e-5f);
    }
    highest = std::max(highest, pitch());
  }
  EXPECT_EQ(wraps, 1);
  EXPECT_LT(highest, 1.3f);
}

// A whole autoplayed run, its coins and its swipes: with the sound off nothing reaches
// the audio output and the coin pitch stays where it was; with it on the run is heard.
class SoundInARun : public ::testing::TestWithParam<int> {};

TEST_P(SoundInARun, IsHeardOnlyWithTheSoundOn) {
  const int setting = GetParam();
  RecordingOutput output;  // outlives the world, which tells it of the sources it ends
  testsupport::AutoplayedRun game;
  game.world.services().audio = &output;
  game.store.setInt("setting", setting);
  game.world.instance<Soundmanager>()->PlayBackgroudSound();
  const float pitchBefore = game.world.context<SoundState>().pitchsound;
  const int coinsBefore = game.world.context<RunState>().coin;
  output.calls.clear();
  game.frames(15 * 60);
  ASSERT_GT(game.world.context<RunState>().coin, coinsBefore + 5) << "the run picks up coins";
  const bool heard = !output.calls.empty();
  EXPECT_EQ(heard, setting == 1);
  EXPECT_EQ(game.world.context<SoundState>().pitchsound != pitchBefore, setting == 1);
}

INSTANTIATE_TEST_SUITE_P(OffAndOn, SoundInARun, ::testing::Values(0, 1));

}  // namespace
