// The menus' keys: Escape and Enter press the buttons of the top panel that shows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/Button.h"
#include "core/World.h"
#include "ui/MenuKeys.h"

namespace {

// Panels with the buttons the keys press, each counting its clicks.
struct Panels {
  // The map iterates in name order, so panels are created alphabetically (panelcharacter first,
  // panelseting last) whatever order they are listed in here. panelseleckey gets no button, so a
  // key over it has nothing to click.
  Panels() {
    world.create("keys").add<MenuKeys>();
    for (const auto& [panel, buttons] : std::map<std::string, std::vector<std::string>>{
             {"panelmain", {"btnplay"}},
             {"panelseting", {"btnclosesetting"}},
             {"panelcharacter", {"btnclosecharacter"}},
             {"panelcoin", {"BtnPause"}},
             {"panelpause", {"btnresume"}},
             {"panellost", {"btnhome", "btnplayagain"}},
             {"panelseleckey", {}},
         }) {
      vq::SceneObject& o = world.create(panel);
      for (const std::string& name : buttons)
        world.create(name, &o).add<vq::Button>().addListener([this, name] { clicks[name]++; });
      o.setActive(false);
    }
  }
  // Panels start inactive, so the walk has to reach hidden objects too. A misspelt name matches
  // nothing and passes silently.
  void show(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      world.forEachObject([&](vq::SceneObject& o) {
        if (o.name() == name) o.setActive(true);
      });
    }
  }
  // Sets one key and runs a single frame for MenuKeys to act on it. The key is not reset here.
  void press(bool back) {
    (back ? world.input().keys.back : world.input().keys.confirm) = true;
    world.frame(1 / 60.0f);
  }

  vq::World world;
  std::map<std::string, int> clicks;
};

TEST(MenuKeys, TheTopPanelThatShowsTakesTheKey) {
  struct Case {
    std::initializer_list<const char*> shown;
    bool back;
    const char* pressed;  // null: no button
  };
  const Case cases[] = {
      {{"panelmain"}, false, "btnplay"},
      {{"panelmain"}, true, nullptr},
      {{"panelmain", "panelseting"}, true, "btnclosesetting"},
      {{"panelmain", "panelseting"}, false, nullptr},  // no play under the settings
      {{"panelmain", "panelcharacter"}, true, "btnclosecharacter"},
      {{"panelmain", "panelcharacter"}, false, nullptr},
      {{"panelcoin"}, true, "BtnPause"},
      {{"panelcoin", "panelpause"}, true, "btnresume"},
      {{"panelcoin", "panelpause", "panelmain", "panelseting"}, true, "btnclosesetting"},
      {{"panelcoin", "panelseleckey"}, true, nullptr},  // the revive offer
      {{"panellost"}, true, "btnhome"},
      {{"panellost"}, false, "btnplayagain"},
  };
  for (const Case& c : cases) {
    // A fresh world for each case, so no shown panel or click carries over.
    Panels panels;
    panels.show(c.shown);
    panels.press(c.back);
    int total = 0;
    // Summing over all buttons catches a key that clicks two panels at once: btnresume together
    // with btnclosesetting would give 2, not 1.
    for (const auto& [name, count] : panels.clicks) total += count;
    // Names the last panel listed, so shown must not be empty.
    const std::string what = std::string(c.back ? "Escape" : "Enter") + " over " + *std::prev(c.shown.end());
    EXPECT_EQ(total, c.pressed ? 1 : 0) << what;
    if (c.pressed) {
      EXPECT_EQ(panels.clicks[c.pressed], 1) << what;
    }
  }
}

TEST(MenuKeys, OnePressOneClickAndNoneWhileTheButtonIsHidden) {
  Panels panels;
  panels.show({"panelcoin"});
  panels.press(true);
  // A second frame without a new press must leave the count at 1.
  panels.world.frame(1 / 60.0f);
  EXPECT_EQ(panels.clicks["BtnPause"], 1);

  // The pause button hides over the game over: Escape then does nothing.
  panels.world.find("BtnPause")->setActive(false);
  // panelcoin itself still shows; only its button is inactive, so the count stays at 1 from the
  // first press.
  panels.press(true);
  EXPECT_EQ(panels.clicks["BtnPause"], 1);
}

}  // namespace
