#pragma once
// The keyboard in the menus. Escape (and the phone's back button) presses the back button
// of the top panel that shows, Enter its confirm button: Escape closes the settings, the
// carousel and the other panels over the main menu, resumes from the pause, pauses a run
// and goes home from the results; Enter presses play, play again and tap to continue.
#include <string_view>

#include "core/Component.h"

class MenuKeys : public vq::ComponentOf<MenuKeys> {
 public:
  // A panel and the buttons its keys press; an empty name: that key does nothing there.
  struct PanelKeys {
    std::string_view panel, back, confirm;
  };
  // Top first: the first of these that shows takes the keys, even when it has no button
  // for the key pressed or the button takes no clicks now. A closable panel joins with
  // one line.
  static constexpr PanelKeys kPanels[] = {
      {"paneloading", "", ""},
      // The prompts, over everything else; Enter opens no browser.
      {"ppgdpr", "btncloseppgdpr", ""},
      {"gdbrpopup", "btnclosegdpr", ""},
      {"prateus", "btncloseprateus", ""},
      {"Updatepanel", "btncloseupdate", ""},
      {"appads", "btncloseappads", ""},
      {"notinapkey", "Hidenotinnapkey", "Hidenotinnapkey"},
      {"panelseting", "btnclosesetting", ""},
      {"panelbox", "btnclosebox", ""},
      {"paneldaily", "btncloseday", "btnclaim"},
      {"panelcharacter", "btnclosecharacter", ""},
      {"shoppanel", "btncloseshop", ""},
      {"showbuyvaninthemain", "btnclosebuyvan", ""},
      {"MEnubuy", "btnbacktomain", ""},
      {"showtextwhait", "", ""},
      {"panelpause", "btnresume", "btnresume"},
      {"opennewHideSocore", "opennewHideSocore", "opennewHideSocore"},
      {"panellost", "btnhome", "btnplayagain"},
      {"panelseleckey", "", ""},
      {"panelcoin", "BtnPause", ""},
      {"panelmain", "", "btnplay"},
  };

  void onFrame() override;
};
