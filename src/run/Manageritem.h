#pragma once
// The power flags of a run: which timed powers are active. Static, so that every part of
// the game reads them directly; one component in the scene resets them when it is created.
#include "core/Component.h"

class Manageritem : public vq::ComponentOf<Manageritem> {
 public:
  // The live instance, null when there is none.
  static inline Manageritem* mngitem = nullptr;

  static inline bool giay = false;             // super sneakers
  static inline bool x2coin = false;           // double coins
  static inline bool hutcoin = false;          // coin magnet
  static inline bool baycoin = false;          // jetpack
  static inline bool van = false;              // hoverboard
  static inline bool baylongcoin = false;      // long flight
  static inline bool box = false;              // a mystery box was picked up in this run
  static inline bool usingbayitembuy = false;  // the long flight came from a stored headstart

  void onCreate() override;
  void onDestroy() override;
  // Clears every flag but `box`, which the results of the run still need.
  void DeleteAllItemWendie();

  // Flying: the jetpack or the long flight.
  static bool flying() { return baycoin || baylongcoin; }
};
