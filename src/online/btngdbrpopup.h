#pragma once
// The consent popup: a first accept shows the second step, whose OK closes the popup,
// records the acceptance under "firstStartgdbr", shows the play button again and lets the
// game run at its normal speed. The privacy link opens the privacy policy.
#include <span>
#include <string>

#include "core/Component.h"
#include "core/SceneObject.h"

class btngdbrpopup : public vq::ComponentOf<btngdbrpopup> {
 public:
  vq::ObjectRef btnaccept1, btnaccept2, btnok1, btnok2;
  vq::ObjectRef popupGbdrpanel;  // the popup
  vq::ObjectRef playputton;      // the main menu's play button
  std::string urlRateus;         // the privacy policy's address

  void buttonAccept1();
  // For the scene's buttons; they do nothing.
  void buttonAccept2() {}
  void buttonOk1() {}
  void buttonOk2();
  void privacypolicy();

  std::span<const vq::Operation> operations() const override;
};
