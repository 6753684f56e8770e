#pragma once
// The harness's hand on the menus. With --skip-menu it waits for the main menu (the
// loading screen's 5 s and the camera's fly-in) and presses play as a player would. Taken
// through the game over (--autoplay), it goes on as a player who does not revive: it lets
// the revive offer run out, taps the new-best screen, opens a mystery box and closes it,
// presses play again on the results and play on the main menu, so that one process plays
// run after run. It presses by name, as a script's press does, each button once each time
// it shows (the box's close again while the box stays), after a look at the screen since
// it showed or since the last press: play at once, the new-best screen and the box's
// buttons after a second, play again once the results have counted up. It counts the runs
// whose results have shown. Play waits for what shows over the main menu (a box still owed,
// the update notice, the promoted app), which it closes after a look. Under a full-screen advertisement it presses
// nothing but, going through the game over, the advertisement's close button once it shows. A rate prompt it declines
// after a second.
#include <array>
#include <string_view>

namespace vq {
class World;
}

namespace velquor {

class MenuPresser {
 public:
  explicit MenuPresser(bool throughGameOver);

  // Presses what shows before the coming frame.
  void beforeFrame(vq::World& world);
  // Counts a run whose results the frame that has just run showed.
  void afterFrame(vq::World& world);
  // Runs whose results have shown.
  int runsEnded() const { return runsEnded_; }
  // Real time of the last press of play or play again; -1 before the first.
  double setOffAt() const { return setOffAt_; }

 private:
  struct Press {
    std::string_view button;
    double lookFor;        // real seconds from its showing, or the last press, to the press
    bool untilGone;        // pressed again, a look later, while it shows
    double shownAt = -1;   // real time it began to show, or -1 while it does not
    bool pressed = false;  // since it began to show
  };

  bool throughGameOver_;
  bool played_ = false;  // play was pressed on the main menu
  std::array<Press, 9> presses_;
  double lastPressAt_ = -1;
  double setOffAt_ = -1;
  bool onResults_ = false;
  int runsEnded_ = 0;
};

}  // namespace velquor
