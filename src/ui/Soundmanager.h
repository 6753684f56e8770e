#pragma once
// The sound manager: one child object per sound, each with an audio source, and the
// operations that play them. Every play honours the stored sound setting ("setting" 1: on)
// and, while a trace is written, adds {"ev":"sound","name":<clip>} to it.
#include <span>

#include "core/Audio.h"
#include "core/Component.h"

class Soundmanager : public vq::ComponentOf<Soundmanager> {
 public:
  // The live instance, null when there is none.
  static inline Soundmanager* soundmanager = nullptr;
  // The pitch of the next coin's sound: rises by 0.01 a coin and wraps from 1.3 to 0.75.
  static inline float pitchsound = 0.75f;

  // The sources, found among the children by these names when the manager starts.
  vq::AudioSource* backgrod = nullptr;      // "backgroud", the music
  vq::AudioSource* police = nullptr;        // "police"
  vq::AudioSource* slide = nullptr;         // "slide": lane change, jump, roll
  vq::AudioSource* coin = nullptr;          // "coin"
  vq::AudioSource* rung = nullptr;          // "rung": the camera shake
  vq::AudioSource* Getitem = nullptr;       // "Getitem": pick-ups
  vq::AudioSource* UIclick = nullptr;       // "Uiclick": buttons
  vq::AudioSource* PlayAgian = nullptr;     // "PlayAgian": revive, a crash on the board
  vq::AudioSource* newhighscore = nullptr;  // "newhighscore"

  void onStart() override;
  void onDestroy() override;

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
  void playIfOn(vq::AudioSource* source);
  void play(vq::AudioSource& source);
};
