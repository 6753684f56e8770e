#pragma once
// The sound manager: one child object per sound, each with an audio source, and the
// operations that play them. Every play honours the stored sound setting ("setting" 1: on)
// and, while a trace is written, adds {"ev":"sound","name":<clip>} to it.
#include <span>

#include "core/Audio.h"
#include "core/Component.h"
#include "core/SceneObject.h"

// The live manager is world().instance<Soundmanager>(); the coin pitch is the world's
// SoundState.
class Soundmanager : public vq::ComponentOf<Soundmanager>, public vq::LiveInstance<Soundmanager> {
 public:
  // The sources, found among the children by these names when the manager starts.
  vq::Ref<vq::AudioSource> backgrod;      // "backgroud", the music
  vq::Ref<vq::AudioSource> police;        // "police"
  vq::Ref<vq::AudioSource> slide;         // "slide": lane change, jump, roll
  vq::Ref<vq::AudioSource> coin;          // "coin"
  vq::Ref<vq::AudioSource> rung;          // "rung": the camera shake
  vq::Ref<vq::AudioSource> Getitem;       // "Getitem": pick-ups
  vq::Ref<vq::AudioSource> UIclick;       // "Uiclick": buttons
  vq::Ref<vq::AudioSource> PlayAgian;     // "PlayAgian": revive, a crash on the board
  vq::Ref<vq::AudioSource> newhighscore;  // "newhighscore"

  void onStart() override;

  // The music plays with the setting 1 and pauses with 0; other values leave it.
  void PlayBackgroudSound();
  void PlayPoliceSound();
  void PlaySwipe();
  void PlayOnCoin();
  void Playruang();
  void Getitemplay();
  void OpenSoundClic();
  void PlayAgain();
  void PlaynewHighscore();
  // Pauses the music whatever the setting; Continued plays it on when the setting is 1.
  void Pause();
  void Continued();
  // One coin picked up: the coin pitch rises (only while the sound is on).
  void PlayCoinSound();

  std::span<const vq::Operation> operations() const override;

 private:
  // The stored setting; 1 (the first-install value) while there is no store.
  int setting() const;
  void playIfOn(const vq::Ref<vq::AudioSource>& source);
  void play(vq::AudioSource& source);
};
