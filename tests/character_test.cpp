/*
 * Checks the parts around the character one by one: the animator that picks its pose, the sounds,
 * the power flags of a run, and the per-frame trace. The animator tests use a bare world, set
 * parameters and step single frames, since a state changes only when a frame runs. The others
 * build a full run scene and reach its components and shared state through the world. Traces go to
 * a string stream, so the written text itself can be compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/GameTrace.h"
#include "core/Animator.h"
#include "core/Trace.h"
#include "core/World.h"
#include "progress/managerdata.h"
#include "run/Manageritem.h"
#include "scene/character.h"
#include "support/RunScene.h"
#include "ui/SoundState.h"
#include "ui/Soundmanager.h"

namespace {

using testsupport::RunScene;

TEST(CharacterAnimator, TransitionsNeedAllTheirConditionsAndTheFirstThatHoldsWins) {
  vq::World world;
  vq::Animator& a = world.create("model").add<vq::Animator>();
  a.addBool("run");
  a.addBool("fast");
  a.addState("idle");
  a.addState("walk");
  a.addState("sprint");
  // An empty source name lets the transition start from whatever state is current; the two below
  // it demand opposite values of "fast", so they can't both hold.
  a.addTransition("", "sprint", {{"run", true}, {"fast", true}});
  a.addTransition("", "walk", {{"run", true}, {"fast", false}});
  a.addTransition("walk", "idle", "run", false);
  a.addTransition("sprint", "walk", "fast", false);
  a.addTransition("", "idle", {{"nothing", true}});  // refused: logged, never taken
  world.frame(1 / 60.0f);
  EXPECT_EQ(a.state(), "idle");
  a.setBool("run", true);
  world.frame(1 / 60.0f);
  EXPECT_EQ(a.state(), "walk");
  a.setBool("fast", true);
  world.frame(1 / 60.0f);
  EXPECT_EQ(a.state(), "sprint");
  // The transition into sprint still holds here, and a further frame must leave the state where it
  // is.
  world.frame(1 / 60.0f);
  EXPECT_EQ(a.state(), "sprint");
  // Both parameters drop at once, yet the way back takes two frames, sprint to walk and then walk
  // to idle, because one frame takes one transition.
  a.setBool("fast", false);
  a.setBool("run", false);
  world.frame(1 / 60.0f);
  EXPECT_EQ(a.state(), "walk");
  world.frame(1 / 60.0f);
  EXPECT_EQ(a.state(), "idle");
}

TEST(CharacterAnimator, TheCharacterPoseFollowsItsParameters) {
  vq::World world;
  vq::Animator& a = world.create("nvgirl").add<vq::Animator>();
  addCharacterStates(a);
  const auto pass = [&] {
    world.frame(1 / 60.0f);
    return a.state();
  };
  EXPECT_EQ(pass(), "idle");
  a.setBool("play", true);
  EXPECT_EQ(pass(), "jump") << "running, but not landed yet";
  a.setBool("down", true);
  EXPECT_EQ(pass(), "run");
  a.setBool("jump", true);
  a.setBool("down", false);
  EXPECT_EQ(pass(), "jump");
  a.setBool("jump", false);  // a contact may end the parameter before the landing
  EXPECT_EQ(pass(), "jump");
  a.setBool("muvinftoright", true);
  EXPECT_EQ(pass(), "jump") << "in the air, no side step";
  a.setBool("down", true);
  EXPECT_EQ(pass(), "stepright");
  // The side step's parameter is still set, so this also checks that the roll takes precedence
  // over it.
  a.setBool("nam", true);
  EXPECT_EQ(pass(), "roll");
  a.setBool("cash", true);
  a.setBool("die", true);
  EXPECT_EQ(pass(), "die");
  // The second frame shows that die holds although the parameters for running, side step and roll
  // are all still true.
  EXPECT_EQ(pass(), "die");
}

TEST(CharacterSound, PlaysHonourTheStoredSettingAndAreTraced) {
  RunScene s;
  std::ostringstream out;
  vq::Trace trace(out);
  s.world.services().trace = &trace;
  Soundmanager& sounds = *s.world.instance<Soundmanager>();
  // A reference, so the checks below read the live pitch after each coin.
  float& pitchsound = s.world.context<SoundState>().pitchsound;
  EXPECT_FALSE(sounds.backgrod->isPlaying()) << "the music waits for the menu";
  sounds.PlaySwipe();
  sounds.PlayBackgroudSound();
  EXPECT_TRUE(sounds.backgrod->isPlaying());
  trace.endFrame(s.world);
  EXPECT_NE(out.str().find(R"("ev":[{"ev":"sound","name":"slide"},{"ev":"sound","name":"backgroud"}])"),
            std::string::npos)
      << out.str();

  managerdata& store = *s.world.instance<managerdata>();
  store.savesetting(0);
  sounds.PlaySwipe();
  sounds.PlayCoinSound();
  sounds.PlayBackgroudSound();
  // The one play is the swipe made before the sound was turned off.
  EXPECT_EQ(sounds.slide->plays(), 1);
  EXPECT_FALSE(sounds.backgrod->isPlaying()) << "sound off pauses the music";
  EXPECT_EQ(pitchsound, 0.75f);
  store.savesetting(1);
  // Coins played with the sound off left the pitch at 0.75; each audible one adds 0.01, so 21 give
  // 0.96.
  for (int i = 0; i < 21; ++i) sounds.PlayCoinSound();
  EXPECT_NEAR(pitchsound, 0.96f, 1e-4f);
  float highest = 0;
  // From 0.96 the wrap is about 34 coins away; the cap of 35 leaves one spare for float rounding
  // and ends the loop if it never wraps.
  for (int i = 0; i < 35 && pitchsound != 0.75f; ++i) {
    sounds.PlayCoinSound();
    highest = std::max(highest, pitchsound);
  }
  EXPECT_EQ(pitchsound, 0.75f) << "wraps at 1.3";
  EXPECT_LT(highest, 1.3f);
  // The trace is declared after the scene and destroyed before it, so the world must let go of the
  // pointer first.
  s.world.services().trace = nullptr;
}

TEST(CharacterItems, PowerFlagsStartClearAndTheResetKeepsTheBox) {
  RunScene s;
  RunState& run = s.run();
  // The flags outlive a reload of the scene; the keeper clears them when it comes back.
  run.giay = run.van = run.box = run.usingbayitembuy = true;
  s.world.loadSceneNow("run");
  EXPECT_FALSE(run.giay || run.van || run.usingbayitembuy);
  run.giay = run.x2coin = run.hutcoin = run.baycoin = true;
  // Set again after the reload, so that the reset below has flags to clear and a box to keep.
  run.baylongcoin = run.box = true;
  s.world.instance<Manageritem>()->DeleteAllItemWendie();
  EXPECT_FALSE(run.giay || run.x2coin || run.hutcoin || run.baycoin || run.van || run.baylongcoin ||
               run.usingbayitembuy);
  EXPECT_TRUE(run.box);
}

TEST(CharacterTrace, EveryFrameCarriesTheGameState) {
  RunScene s;
  std::ostringstream out;
  vq::Trace trace(out);
  installGameTrace(trace, s.world);
  s.frames(30);
  // Called once only: the whole stream is parsed as a single JSON document, which a second line
  // would break.
  trace.endFrame(s.world);
  const auto line = vq::Trace::Json::parse(out.str());
  EXPECT_EQ(line["isplay"], true);
  EXPECT_EQ(line["speed"], 16.0);
  EXPECT_EQ(line["pos"].size(), 3u);
  EXPECT_NEAR(line["pos"][2].get<double>(), s.position().z, 1e-4);
  EXPECT_EQ(line["vel"], vq::Trace::Json::array({0.0, 0.0, 0.0}));
  EXPECT_GT(line["score"].get<int>(), 0);
  EXPECT_EQ(line["coins"], 0);
  EXPECT_EQ(line["flags"].size(), 8u);
  EXPECT_EQ(line["flags"]["usingbayitembuy"], false);
  // Compared as an array, so the order of the names counts too.
  EXPECT_EQ(line["anim"], vq::Trace::Json::array({"play", "down"}));
  EXPECT_EQ(s.player().playermodol->name(), "nvgirl") << "the first-install character";
}

}  // namespace
