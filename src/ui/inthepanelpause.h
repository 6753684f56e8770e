#pragma once
// The pause panel: the pause button (or the app going to the background) stops the run's
// time and shows the panel; resume starts the three-beat countdown that gives the run its
// time back. From the panel the settings open over the main menu's backdrop, with the
// main menu's own buttons hidden. The live panel is world().instance<inthepanelpause>();
// the saved time scale is the world's PauseState.
#include <span>

#include "core/Component.h"
#include "core/SceneObject.h"

class inthepanelpause : public vq::ComponentOf<inthepanelpause>, public vq::LiveInstance<inthepanelpause> {
 public:
  // A pause takes only in a run at running speed.
  static constexpr float kMinSpeed = 10;

  vq::ObjectRef panelpause;     // the pause panel
  vq::ObjectRef panelshowitem;  // the in-run buttons, hidden while paused
  vq::ObjectRef panelseting;    // the settings panel
  vq::ObjectRef showtextwhait;  // the countdown
  // The main menu and what of it hides while the settings show over a pause, found by
  // name when the panel starts.
  vq::ObjectRef panelmain, btnMe, btnbuyvan, btnpolicy, btnsetinginthemain, btnopenshopinthemain, tabplaymain;

  void onStart() override;

  void pause();
  void Resume();
  void OnenMenuSetting();
  void closemenuseting();
  // Leaves the run for the main menu, its coins and score kept as a death keeps them.
  void Home();

  // Paused now: the panel shows.
  bool paused() const;

  std::span<const vq::Operation> operations() const override;
};
