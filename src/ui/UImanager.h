#pragma once
// The menu and in-run display controller: the score and coin counters, the frame-rate
// readout, the five power-up timer bars (whose end is what ends each power), the speed-up
// of the game as the score doubles, the headstart button and the commit of a lost run to
// the saved progress. The run counters it shows are the world's RunState.
//
// Files: UImanager.cpp (the frame, the counters, the speed-up, the commit of a run),
// UImanager_timers.cpp (the timer bars), UImanager_headstart.cpp (the headstart button),
// UImanager_menu.cpp (the scene start, the loading screen, the main menu and play),
// UImanager_lost.cpp (the game over, the revive offer and the results), UImanager_box.cpp
// (the mystery box), UImanager_daily.cpp (the daily rewards).
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/Component.h"
#include "core/SceneObject.h"

namespace vq {
class Animator;
class Image;
class Label;
class Slider;
}  // namespace vq

class UiBoxEffct;

class UImanager : public vq::ComponentOf<UImanager>, public vq::LiveInstance<UImanager> {
 public:
  // A timer tick, in seconds of game time.
  static constexpr float kTick = 0.1f;
  // The hoverboard's length in ticks, whatever the upgrade levels.
  static constexpr int kBoardTicks = 300;
  // The long flight's bar stays full this long before the descent, in seconds.
  static constexpr float kFlightTail = 3.0f;
  // The speed-up stops once the time scale is above this.
  static constexpr float kMaxScaleForSpeedUp = 1.1f;
  static constexpr float kSpeedUpStep = 0.05f;

  // The timed powers, one bar each.
  enum class Power { van, hutcoin, x2coin, giay, baylongcoin };
  static constexpr int kPowers = 5;

  // The run beat the best score, and the new-best screen is still to be shown.
  bool showthenewsocore = false;
  vq::Ref<vq::Label> newsoccoretxt;  // the new-best banner's score

  // The in-run display, bound in the scene.
  vq::ObjectRef panelcoin;        // the in-run panel
  vq::Ref<vq::Label> cointxt;     // the score
  vq::Ref<vq::Label> coinmain;    // the run's coins
  vq::Ref<vq::Label> SHOW;        // the frame rate
  vq::ObjectRef BtnPause;         // the pause button
  vq::ObjectRef panellost;        // the game-over panel, hidden during a run
  vq::ObjectRef rewardbg;         // turns about z while btnplay shows
  float rewardbgRotatespeed = 0;  // degrees per second
  vq::ObjectRef btnplay;          // the main menu's play button

  // The timer bars and their panels.
  vq::Ref<vq::Slider> timeriteam, timeriteamhut, timeriteamx2, timeriteamgiay, timeriteambay;
  vq::ObjectRef panelslidervan, panelsliderhut, panelsliderx2, panelslidergiay, panelsliderbay;

  // The headstart button, its count of stored headstarts and the panel around it, whose
  // state machine has the parameter "clic".
  vq::ObjectRef btnitemfly;
  vq::Ref<vq::Label> CountItemFly;
  vq::ObjectRef panelshowitem;

  // False only during the restart of a hoverboard timer: the old timer then closes its
  // bar without ending the board.
  bool alowdelay = true;
  // False during the second after the headstart button was used.
  bool delayforgetitemfly = true;
  // The smoothed frame time of the frame-rate readout.
  float deltaTime = 0;
  // A time scale in percent that Ontherchangetimer applies.
  float Slidertimerdowload = 100;

  // The start-up and the main menu (UImanager_menu.cpp).
  static constexpr int kLoadingSteps = 100;
  static constexpr float kLoadingStep = 0.05f;  // seconds of game time a step
  // From play to the fly-in, and from the fly-in to the run.
  static constexpr float kToFlyIn = 0.3f, kToRun = 0.5f;
  static constexpr float kStartSpeed = 5;
  int frameRate = 60;
  vq::ObjectRef paneloading;                   // the loading screen
  vq::Ref<vq::Image> mainloadingslider;        // its bar, a fill amount
  vq::ObjectRef panelmain;                     // the main menu
  vq::Ref<vq::Animator> uianimstart;           // the main menu's entrance
  vq::ObjectRef btn1, btn2, btn3, btn4, btn5;  // hidden while the shop is open
  // The main menu's counters: boards (twice), coins, keys.
  vq::Ref<vq::Label> showvan, showvan1, showcoin, showkey;
  vq::Ref<vq::Label> yourkey;         // the revive panel's keys
  vq::Ref<vq::Label> ShowHighscor3D;  // the best score, in the scene
  vq::ObjectRef camerafolow;          // the camera rig
  vq::Ref<vq::Animator> amin;         // its state machine, looked up at start
  vq::ObjectRef UIHowToPlay;          // the tutorial overlay
  // Closed whenever the main menu is refreshed.
  vq::ObjectRef gdbrpopup, showbuyvaninthemain, showsetting, ppgdpr, prateus;
  bool alowcall = true, calll = true, buyitemboxintheshop = false, Closebox = true;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  void SetingInStart();
  // Resets the run state as SetingInStart does, without the loading screen (hidden) and
  // leaving the mystery box as it is.
  void Again();
  vq::Routine Loadingonthestart();
  void awakemainmenu();
  // The end of the camera's fly-in shows the main menu.
  void uianimstarmain(bool value);
  void play();
  vq::Routine Playdelay();
  void gotohome();
  // Ends the loading screen at once, as its last step does but without the camera's fly-in:
  // for a run that starts without the main menu, whose camera is placed by the caller.
  void skipLoading();
  // The fill of the loading bar, 0 to 1.
  float loadingProgress() const;
  // The names of the top-level panels, in the order the trace lists those that show.
  static constexpr std::string_view kTopPanels[] = {
      "paneloading",         "panelmain",     "panelcoin",   "panellost",      "panelseleckey", "opennewHideSocore",
      "panelpause",          "showtextwhait", "panelseting", "panelcharacter", "panelbox",      "shoppanel",
      "showbuyvaninthemain", "paneldaily",    "MEnubuy",     "gdbrpopup",      "ppgdpr",        "prateus",
      "Updatepanel",         "appads"};

  // The settings panel, showsetting above, and the app's background (UImanager_settings.cpp).
  vq::ObjectRef notshowsound, showmysound;  // the sound switch's two looks, off and on
  vq::Ref<vq::Label> showsown;              // "Sound OFF" or "Sound On"
  void cliconthesetting();
  void closeonthesetting();
  // Turns the stored sound setting over, and the music with it.
  void changesound();
  // Shows the switch as the store has it.
  void LoadDataSound();
  // Going to the background, and coming back, pauses a run in progress.
  void onAppPause(bool paused) override;

  // The game over, the revive offer and the results (UImanager_lost.cpp). alowcall: a
  // death may open the offer; calll: the play-again button may act.
  static constexpr int kOfferSteps = 200;  // frames the revive offer lasts
  int checkthedie = 0;                     // deaths in the current run
  int needkey = 0;                         // keys the current revive costs
  float fillAmountfor = 0.009f;            // the countdown ring empties this much a step
  bool selectkey = false;                  // the key button was pressed
  bool selectvideo = false;                // a revive video was watched to the end
  bool isnotenoghtkey = false;             // the not-enough-keys notice is open
  vq::ObjectRef panelseleckey;             // the revive offer
  vq::Ref<vq::Label> yourkeyneed;          // its price
  vq::Ref<vq::Image> testmslider;          // its countdown ring
  vq::Ref<vq::Label> Information;          // its line for "Try again later!"
  vq::ObjectRef notinapkey;                // the not-enough-keys notice
  // The results: the coins owned, and the score and the run's coins counted up.
  vq::Ref<vq::Label> yourcoin, yourcoinmuvingnow, yourcoinnow;
  vq::ObjectRef Playagainshowhide;  // the play-again button
  vq::ObjectRef newcoinmaxmung;     // the new-best banner
  vq::ObjectRef opennewHideSocore;  // the new-best screen
  vq::ObjectRef Lischaracter;       // its models, one per character, named after it
  vq::ObjectRef showPlayeronlost;   // the character shown on the results
  vq::ObjectRef waitblackscreen;    // the black cover of a restart
  vq::ObjectRef panelbox;           // the mystery box

  // The price of the revive after `deaths` deaths in a run: 1, 2, then 2 to the power n.
  static int revivePrice(int deaths);
  vq::Routine delayforAgain();
  void ontheseleckey();
  // The advertisement controller's call when a revive video has been watched to the end.
  void ontheselectvideo();
  // The video button: a revive video when one can be shown, else "Try again later!".
  void onthevideobutton();
  void showNorinnapkey();
  void Hidenotinnapkey();
  vq::Routine playnowintheseleckey();
  vq::Routine Delayvankey();
  vq::Routine playopenmenumainsocore();
  void LoaDingcharacterOnshowNewHideSocore();
  void tabtabcontinued();
  vq::Routine taptocontinuedinthenewsocore();
  // Counts the score `value` and the coins `value1` up on the results in 20 steps.
  vq::Routine delayforcoinmuving(int value, int value1);
  void GetAllValueToPanelCoinLost();
  void ShowCharacterLost(bool value);
  void playAgain();
  vq::Routine playAgainwith();
  vq::Routine playagain();

  // The mystery box (UImanager_box.cpp): panelbox over waitblackscreen while it is closed.
  // Its state machine is the one on this object, with "box" (a box shows) and "open".
  // Closebox: the panel may be closed; buyitemboxintheshop: the box is not a run's, so
  // closing it leads to no results. Every box is stored as owed in the batch that gives it
  // (the purchase, the run's commit, the daily claim) and taken off in the batch that
  // credits its prize, so that a game gone in between still owes it.
  static constexpr float kReopenAfter = 5;  // seconds from an opening to the next one
  static constexpr float kCloseAfter = 1;   // seconds from a tap on the box to a close
  bool alowopen = true;                     // a box may be opened
  vq::ObjectRef showieffcts;                // the glow and the confetti of an open box
  vq::Ref<UiBoxEffct> boxconfetti;          // the confetti's spawner, its pool filled at the scene's start
  vq::Ref<vq::Label> yourrandumitembox;     // the prize
  vq::Ref<vq::Label> showtexbox;            // the line shown with it
  // Shows a closed box: the shop's, a daily reward's, or the one picked up in a run.
  void openbox();
  void tabtothebox();
  // Draws one of the four prizes from the world's random source and credits it.
  void randumiteminthebox();
  vq::Routine DelayforOpen();
  vq::Routine delayOpen();
  void tabtoclosebox();
  vq::Routine waittogoanim();
  void hideanimator();

  // The shop and the main menu's hoverboard offer (UImanager_shop.cpp). Every label is
  // rewritten from the store when a page opens and after each purchase.
  static constexpr int kMaxUpgradeLevel = 6;  // the level sliders' end: a card there is maxed
  static constexpr int kHoverboardPrice = 300, kMysteryBoxPrice = 500, kHeadstartPrice = 2000;
  vq::ObjectRef shoppanel, panel_main_shop, panel_Earm_Coin;
  vq::Ref<vq::Label> txtkeyinshop, txtcoininshop;
  vq::Ref<vq::Label> counHoverboard, showyouhaveHeadstar;  // hoverboards and headstarts owned
  // The item cards, each with a state machine of "open" and "close"; an upgrade card has a
  // child "Slider" showing its level and a child "price"; their buy buttons are named
  // after the operation they call.
  vq::ObjectRef imgHoverboard, MysteryBox, imgheadstart, imgjetpack, imgSuperSneakers, imgSuperMagnet, imgX2Coin;
  vq::Ref<vq::Animator> layoutamin;  // the open card's, none at first
  void onpenshop();
  void onpenshopEarm();
  void CloseShop();
  void loaditem();
  // Shows level valuelv on the card's slider and valueprice as its price ("MAXED" at the
  // last level), and refreshes the shop's balances.
  void loadatherimg(vq::SceneObject* img, int valuelv, int valueprice);
  void BuyitemJetpack();
  void BuyitemSuperSneakers();
  void BuyitemSuperMagnet();
  void BuyitemX2();
  void ClicBuyHoverboardInShop();
  void ClicBuyMysteryBox();
  void ClicBuyHesdstart();
  // Opens the card of `animation` and closes the one open before.
  void setanimation(vq::Animator* animation);
  void OpenBigMenuHoverboard();
  void OpenBigMenuMysteryBox();
  void OpenBigMenuHeadstart();
  void ClicItemJetpack();
  void ClicItemSuperSneakers();
  void ClicItemSuperMagnet();
  void ClicItemX2();
  void openbuyvan();
  void closebuyvan();
  void clicthebtnbuyvan();

  // The daily rewards (UImanager_daily.cpp): paneldaily shows the cycle's days and the one
  // that is ready; its claim button claims it through the world's daily rewards, whose
  // claim event credits the day's reward here, while this component is enabled.
  vq::ObjectRef paneldaily;
  void openDailyRewards();
  void closeDailyRewards();
  void claimDailyReward();
  void OnClaimPrizeDailyRewards(int day);
  void onEnable() override;
  void onDisable() override;

  // The prompts over the menus (UImanager_prompts.cpp): the rate prompt prateus, the
  // consent panel gdbrpopup and the promoted-app panel appads.
  vq::ObjectRef appads;
  // The consent panel's accept; the advertising starts when the configuration has it.
  void Gdpraccept();
  void showprateus();
  // The rate prompt's decline: it comes again fifteen new-best screens later.
  void closeprateus();
  // The rate prompt's accept: the store's page, and no prompt ever again.
  void gotourlrateus();
  void closeappads();

  // The power-up timers. The arguments are ignored: each timer reads the upgrade level
  // itself when it starts. A timer started while its power runs restarts it.
  vq::Routine delayslideritem(int value, std::string nameitem);  // hoverboard
  vq::Routine delayslideritemhut(int value);                     // coin magnet
  vq::Routine delayslideritemx2(int value);                      // double coins
  vq::Routine delayslideritemgiay(int value);                    // super sneakers
  vq::Routine delayslideritembay(int value);                     // long flight
  // The length in ticks of a power at upgrade level `value`.
  static int Getvalueslider(int value) { return value * 30 + 100; }
  // Disables the slider of every bar; a running timer enables its own at its next tick.
  void DeleteAllSlider();

  // Writes the score and the run's coins into their labels, with leading zeros.
  void Geetcoin();
  // One step of the speed-up, in single precision as the time scale is kept: once the score
  // is past the threshold, the threshold doubles and the time scale rises by 0.05, while
  // it is at most 1.1. True when it stepped.
  static bool speedUp(float& timeScale, int& coinforuplv, int coinmuving);
  // Sets the time scale to Slidertimerdowload / 100.
  void Ontherchangetimer();

  // The headstart button.
  void showitembuyflylong();
  vq::Routine timerforshowbtnitem();
  // The headstart steps of a run's start: the button is offered 2 s after the start, for
  // 3 s, when a headstart is stored.
  vq::Routine offerheadstart();
  void ClicOnFly();
  vq::Routine GetFlyItem();
  void OnOpenFlyAgain();

  // The character's death: commits the run to the store (the best score, "hd" after the
  // first run, the run's coins) and opens the revive offer unless one is open.
  void Lost();
  // The commit of Lost alone: also for a run left from the pause.
  void commitRun();

  // Seconds of game time before a running bar's power ends; negative when its bar is not
  // running. Names are the power flags'.
  float secondsLeft(Power power) const;
  static std::string_view flagName(Power power);

  std::span<const vq::Operation> operations() const override;

 private:
  // What a running timer shows, for the trace.
  struct BarState {
    bool running = false;
    int ticks = 0;          // done
    int length = 0;         // in ticks
    bool inTail = false;    // the long flight's last seconds, with the bar full
    double tailEndsAt = 0;  // game time
  };

  vq::Routine runTimer(Power power);
  int lengthOf(Power power) const;
  void endPower(Power power);
  void showBar(Power power, bool on);
  vq::Slider* slider(Power power) const;
  bool& flag(Power power) const;
  BarState& state(Power power) { return bars_[static_cast<size_t>(power)]; }

  int storedHeadstarts() const;
  void setHeadstartTappable(bool on);
  void showHeadstartCount();

  void sceneStart();
  void resetRun(bool withLoading);
  void endLoading();
  void closeLoading();
  void writeHighScore();
  void showMainMenuCounters();

  vq::RoutineId loading_{};
  bool loadingDone_ = false;

  // The game over's steps (UImanager_lost.cpp).
  vq::Routine reviveInPlace(bool payingKeys);
  void offerTimedOut();
  void closeOffer();
  bool characterDead() const;
  void countRatePrompt();
  float farClipBeforeResults_ = 0;  // 0: the camera's far clip is its own
  int dailyClaimListener_ = 0;      // the claim event's listener; 0: not listening
  // The results' routines of the run that ended, stopped by play again so that none of
  // them reaches into the next run.
  vq::RoutineId results_{}, countUp_{};
  void startResults();
  void countUp();
  // The box picked up in this run is stored (at its first death's commit).
  bool runBoxStored_ = false;
  // A box given and not opened yet shows once a scene's main menu shows.
  bool owedBoxOffered_ = false;
  // Shows the closed box of one that is owed, unless a box shows already. Closing it
  // leads to no results.
  void offerOwedBox();

  // The mystery box's close guard: a tap on the box starts it again (UImanager_box.cpp).
  vq::RoutineId closeGuard_{};

  std::array<BarState, kPowers> bars_{};
  // The values the labels show now: a label is rewritten only when its value changes.
  int shownScore_ = -1, shownCoins_ = -1, shownFps_ = -1, shownFly_ = -1;
};
