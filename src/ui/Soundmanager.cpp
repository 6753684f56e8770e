/*
 * Starts and pauses the game's sounds on audio sources that the manager looks up once, at start,
 * among its child objects. A play request reads the stored setting at the moment of the call, then
 * goes through play, which starts the source and reports it to the trace. A sound whose source was
 * not found is skipped without stopping the game. The coin's pitch is kept in the world's
 * SoundState, apart from the sources.
 */
#include "ui/Soundmanager.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Trace.h"
#include "core/World.h"
#include "progress/progress.h"
#include "ui/SoundState.h"
#include "ui/Soundclips.h"

namespace {
// Gives null, with one log line, both when the child is absent and when it has no audio source;
// callers must test the result.
vq::AudioSource* sourceOf(const vq::SceneObject& manager, const vq::Clip& clip) {
  const vq::SceneObject* child = manager.findChild(clip.name);
  vq::AudioSource* source = child ? child->get<vq::AudioSource>() : nullptr;
  if (!source) vq::log("Soundmanager has no sound \"", clip.name, "\"");
  return source;
}
}  // namespace

void Soundmanager::onStart() {
  const vq::SceneObject& o = object();
  backgrod = sourceOf(o, soundclips::kMusic);
  police = sourceOf(o, soundclips::kSiren);
  slide = sourceOf(o, soundclips::kSwipe);
  coin = sourceOf(o, soundclips::kCoin);
  rung = sourceOf(o, soundclips::kShake);
  Getitem = sourceOf(o, soundclips::kPickUp);
  UIclick = sourceOf(o, soundclips::kClick);
  PlayAgian = sourceOf(o, soundclips::kRevive);
  newhighscore = sourceOf(o, soundclips::kNewBest);
  // The music starts when the loading screen ends.
  if (backgrod) backgrod->pause();
}

int Soundmanager::setting() const {
  const managerdata* store = world().instance<managerdata>();
  return store ? store->getsetting() : 1;
}

// Does not look at the setting itself, so a caller must have checked it first.
void Soundmanager::play(vq::AudioSource& source) {
  source.play();
  if (vq::Trace* trace = world().trace()) trace->event({{"ev", "sound"}, {"name", source.clip}});
}

void Soundmanager::playIfOn(const vq::Ref<vq::AudioSource>& source) {
  // The source is tested first, so a missing sound never reads the store.
  if (vq::AudioSource* s = source.get(); s && setting() == 1) play(*s);
}

void Soundmanager::PlayBackgroudSound() {
  vq::AudioSource* music = backgrod.get();
  if (!music) return;
  // Read once, so that both tests below judge the same value.
  const int on = setting();
  if (on == 1) play(*music);
  if (on == 0) music->pause();
}

void Soundmanager::PlayPoliceSound() {
  playIfOn(police);
}
void Soundmanager::PlaySwipe() {
  playIfOn(slide);
}
void Soundmanager::PlayOnCoin() {
  playIfOn(coin);
}
void Soundmanager::Playruang() {
  playIfOn(rung);
}
void Soundmanager::Getitemplay() {
  playIfOn(Getitem);
}
void Soundmanager::OpenSoundClic() {
  playIfOn(UIclick);
}
void Soundmanager::PlayAgain() {
  playIfOn(PlayAgian);
}
void Soundmanager::PlaynewHighscore() {
  playIfOn(newhighscore);
}

void Soundmanager::Pause() {
  if (backgrod) backgrod->pause();
}

void Soundmanager::Continued() {
  // Resuming passes through play too, so a trace gets a sound event for it.
  playIfOn(backgrod);
}

void Soundmanager::PlayCoinSound() {
  if (setting() != 1) return;
  // Taken by reference: the new pitch must land in the world's state. Nothing is played here.
  float& pitchsound = world().context<SoundState>().pitchsound;
  pitchsound += 0.01f;
  // Tested after the step, so the stored pitch stays below 1.3: a step from 0.75 gives 0.76, and
  // one that reaches 1.3 gives 0.75 instead.
  if (pitchsound >= 1.3f) pitchsound = 0.75f;
}

std::span<const vq::Operation> Soundmanager::operations() const {
  // Static, because the returned span only points at the table and must outlive the call.
  static constexpr vq::Operation ops[] = {
      vq::operation<&Soundmanager::PlayBackgroudSound>("PlayBackgroudSound"),
      vq::operation<&Soundmanager::PlayPoliceSound>("PlayPoliceSound"),
      vq::operation<&Soundmanager::PlaySwipe>("PlaySwipe"),
      vq::operation<&Soundmanager::PlayOnCoin>("PlayOnCoin"),
      vq::operation<&Soundmanager::Playruang>("Playruang"),
      vq::operation<&Soundmanager::Getitemplay>("Getitemplay"),
      vq::operation<&Soundmanager::OpenSoundClic>("OpenSoundClic"),
      vq::operation<&Soundmanager::PlayAgain>("PlayAgain"),
      vq::operation<&Soundmanager::PlaynewHighscore>("PlaynewHighscore"),
      vq::operation<&Soundmanager::Pause>("Pause"),
      vq::operation<&Soundmanager::Continued>("Continued"),
      vq::operation<&Soundmanager::PlayCoinSound>("PlayCoinSound"),
  };
  return ops;
}
