#pragma once
// The advertisement policy's counters, the purpose of the rewarded video on screen and the
// scene objects a watched video writes to.
#include "core/Math.h"
#include "core/SceneObject.h"

namespace vq {
class Label;
}

struct Adsmanagergame {
  // Interstitial occasions since the scene started, whether or not one could be shown.
  int countads = 0;
  // What the video on screen pays once watched to its end: the revive, the free character,
  // or 300 coins (1) or 3 keys (2). Each request sets its own and clears the others.
  bool issavemeads = false;
  bool isfreecharacter = false;
  int isCoinOrKey = 0;

  // The shop's earn-coins page and its balances, refreshed after a paid video.
  vq::ObjectRef shopearm;
  vq::Ref<vq::Label> textkey, texcoin;
  // The free character's buy button: its label and its video mark.
  vq::Ref<vq::Label> cost;
  vq::ObjectRef imgshowads;
  // The in-run display, moved to newtopbanner's place to make room for the top banner.
  vq::ObjectRef topbanner;
  vq::Vec3 newtopbanner{0.0f};
};
