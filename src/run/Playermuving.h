#pragma once
// The player's character on the object "player": forward motion along the track, lane
// changes (one lane of 2.5 per request), jumps, rolls, the lane grid and the playfield,
// the run's score, and what it does when it touches the track: bumps, crashes and death;
// the coins and pick-ups it takes, the powers they give (shown by the equipment on the
// models) and the two flights above the trains.
// Lane changes, jumps and rolls set the rigid body's velocity; the forward motion moves
// the object by `speedmuving` × frame time every frame.
//
// The lanes' centres are at x -2.5, 0 and +2.5; positive x is the player's right.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "core/SceneObject.h"
#include "run/RunState.h"
#include "run/Tuning.h"

class IKanimation;

namespace vq {
class Animator;
class BoxCollider;
class CapsuleCollider;
class RigidBody;
}  // namespace vq

// The run's shared state (isplay, speedmuving, the power flags, the score) is the world's
// RunState; the live character is world().instance<Playermuving>().
class Playermuving : public vq::ComponentOf<Playermuving>, public vq::LiveInstance<Playermuving> {
 public:
  // The capsule's two shapes: centre (relative to the object), radius, whole height.
  struct CapsuleShape {
    vq::Vec3 centre;
    float radius, height;
  };
  static constexpr CapsuleShape kStanding{{0, -0.08f, 0}, tuning::kCapsuleRadius, tuning::kStandingHeight};
  // Rolling, and always while the super sneakers are on.
  static constexpr CapsuleShape kLow{{0, -0.45f, 0}, tuning::kCapsuleRadius, tuning::kLowHeight};

  // Scene references.
  vq::ObjectRef playermodol;              // the active character model, a child
  vq::Ref<vq::Animator> animationPlayer;  // its state machine
  vq::ObjectRef checkdie;                 // the companion that travels with the character
  vq::ObjectRef downvan;                  // the board shown while rolling on a hoverboard
  vq::CapsuleCollider* capsule = nullptr;
  vq::ObjectRef savemevid;     // revive by video, shown on death when a video is available
  vq::ObjectRef savemekeybtn;  // revive by keys, shown on every death
  // The general collider: the lower body, off with the capsule while the jetpack rises.
  vq::BoxCollider* general = nullptr;

  // The powers' equipment on the models, shown and hidden by the powers.
  vq::ObjectRef giayleft, giayrigh;                 // super sneakers of "nvchinh", "nvgirl" and "santa"
  vq::ObjectRef santagiayleft, santagiayrigh;       // super sneakers of "nvgau"
  vq::ObjectRef magnet, magnet1, magnet2, magnet3;  // the magnet in the hand
  vq::ObjectRef baycao;                             // the jetpack on the back
  vq::ObjectRef baycaodai, baycaodai1, baycaodai2;  // the long-flight rig
  vq::ObjectRef van, vangirl, vangau, vansanta;     // the board holders under the four models
  vq::ObjectRef itemeffct;                          // the pick-up flash
  vq::ObjectRef destroicoin;                        // template of a taken coin's sparkle
  // The holders whose children are the boards, one per board name, and the lists of those
  // children (loaddatavan appends to them).
  vq::ObjectRef vantranform, vantranformgau, vantranformgirl, vantranformsanta, vantranformdown;
  std::vector<vq::ObjectRef> vantranformlist, vantranformlistgau, vantranformlistgirl, vantranformlistsanta,
      vantranformdownlist;
  // The character objects, one per character name.
  std::vector<vq::ObjectRef> Allplayer;
  // The foot points of the four models, where the sneakers go.
  vq::ObjectRef tagettranformgiayleft, tagettranformgiayright;
  vq::ObjectRef tagettranformgiayleftgirl, tagettranformgiayrightgirl;
  vq::ObjectRef tagettranformgiayleftgau, tagettranformgiayrightgau;
  vq::ObjectRef tagettranformgiayleftsanta, tagettranformgiayrightsanta;
  // Beside the outer lanes; hidden while flying.
  vq::ObjectRef Rightcheck, LeftCheck;
  // The player object's child "head"; the reset for the next run enables its collider again.
  vq::ObjectRef head;
  // The spray cans beside the character in the menu, hidden when a run starts.
  vq::ObjectRef biinhxit, biinhxit1, biinhxit2;

  // Lateral speed of a lane change.
  float mainvectory = tuning::kLaneChangeSpeed;
  // Lane change state: x where it began, its signed lateral velocity (+15 or -15), its
  // direction (1 toward +x, 0 toward -x) and the distance covered at the last check.
  float poinstart = 0;
  float lastvectoryx = 0;
  int stylemuving = 0;
  float distince = 0;
  // A jump is allowed: set by any solid contact that begins, cleared once a jump lifts off.
  bool alowjupm = true;
  // Outer-edge guard after a flight: lane changes stay off the outer lanes' far side.
  bool delayleftright = false;
  // Set by a side bump: ends the current lane-change watch.
  bool touchtheship = false;
  // The z from which the run's score counts.
  float savethetranformcheckformuvingvoin = 0;
  // The hoverboard may absorb a crash; false for the 0.81 s that an absorbed crash lasts.
  bool alowcallvan = true;
  // The model's rotation (Euler angles) when a hoverboard was mounted; restored when it is lost.
  vq::Vec3 gocquay{0.0f};
  // A jetpack pick-up is taken: false from a flight's pick-up until that flight has ended.
  bool allowcall = true;
  // The model's place and turn (Euler angles) in the menu pose; the turn is saved when the
  // component starts, and both follow the character onto the start line.
  vq::Vec3 posisonanimation{0.0f};
  vq::Vec3 rotationanimation{0.0f};
  // Seconds in the menu near the start line; the menu pose is put right every 20 s.
  float timeagainanimation = 0;

  void onStart() override;
  void onFrame() override;
  // While a death holds the character still (Playermuving_death.cpp).
  void onPhysicsStep() override;
  // Contacts: Playermuving_contacts.cpp. Only a contact that begins during a run counts.
  void onContactBegin(const vq::Contact& contact) override;
  void onContactStay(const vq::Contact& contact) override;
  void onContactEnd(const vq::Contact& contact) override;
  void onTriggerEnter(vq::Collider& other) override;
  void onTriggerStay(vq::Collider& other) override;
  void onTriggerExit(vq::Collider& other) override;

  // One lane toward +x (the player's right; a right swipe) and toward -x.
  vq::Routine Muvingleft();
  vq::Routine Muvingright();
  void Jump();
  // The roll: the low capsule for 0.5 s.
  vq::Routine Muvingdow();
  // Puts the character on the nearest lane centre once its sideways motion has stopped.
  vq::Routine backtotruposison();
  void jupamin();
  void runamin();
  // coinmuving = 3 × (z − baseline) × (value + 0.3)³, truncated.
  void Getscore(float value);
  // Pick-ups and powers (Playermuving_items.cpp, Playermuving_powers.cpp).
  // Shows and equips the super sneakers; also called by their timer when it restarts.
  void GetGiay();
  // Shows the magnet in the right hand; also called by its timer when it restarts.
  void GetIkmagnet();
  // The pick-up flash: itemeffct for 0.6 s.
  vq::Routine EffectWenHavaeItem();
  // Mounts a stored board, if there is one, and starts its timer: the hoverboard pick-up
  // and the double tap.
  vq::Routine delayfordestroiitemmain();
  // Mounts a board, taking one from the store; also called by the board's timer when it
  // restarts.
  void setalowvan();
  // Ends a power: the animation parameter nameitemanimation goes false, then what nameitem
  // ("van", "giay", "x2coin", "jupm", "hutcoin", ...) needs. Called by the power timers.
  void stopanimationitem(std::string_view nameitemanimation, std::string_view nameitem);
  // Hides every power's equipment (at death); the flags stay as they are.
  void ExitAllItem();
  // Shows or hides the three board holders.
  void SetVan(bool value);

  // The jetpack and the long flight (Playermuving_flight.cpp): the rise, and the end that
  // the last coin of the trail, a timer or the coins' clean-up starts.
  vq::Routine delaydestroiitem();
  vq::Routine exitdelaydestroiitem();
  vq::Routine delaydestroiitemlong();
  vq::Routine exitdelaydestroiitemlong();
  // Shows or hides the three parts of the long-flight rig.
  void SetFLyLong(bool style);

  // Equipment for the selected character and board (Playermuving_equipment.cpp): shows
  // the model named after the character alone and puts its sneakers on its feet, and
  // shows the selected board in each holder.
  void setTranformitem();
  void loaddatavan();

  // A side bump's throw back to poinstart, the centre of the lane the last change left:
  // after a change toward -x (left) or toward +x (right).
  vq::Routine backlastpositionleft();
  vq::Routine backlastpositionright();
  // "touchship" for 0.1 s.
  vq::Routine delayanimationwentouchtheship();
  // With a hoverboard: the board takes the crash and the run goes on (Playermuving_death.cpp).
  vq::Routine checkhaveitemvan();
  // The death: the run stops, is lost and the revive buttons show. Enterdieinfart is the
  // same pose for the revive offer, without the loss and the buttons.
  void enterthedie();
  void Enterdieinfart();
  // Puts the companion checkdie where the character is.
  void backtodie();
  // The chaser's catch: "cash" on, the model turned to face the chaser, "cash" off again.
  vq::Routine OntheCasth();
  void Inthecatch();
  void OurtCut();
  // Holds the death pose for up to 1 s while no run is in progress.
  vq::Routine DelaytoFixAnimation();

  // The character between runs and at their start, pause, revive and reset
  // (Playermuving_lifecycle.cpp).
  // The menu pose: the model at (-1.25, 0, -7) with its saved rotation.
  void playagainanimation();
  // Freezes the model in the menu pose.
  void OpenMenu3D();
  // The whole set-up again, on the way back to the main menu.
  void loadinganimation();
  // A run starts from the menu: the model turns to the track and runs.
  void muvingtomodelonthestart();
  // Puts the character on the start line of a run.
  void intheplaysceenmain();
  // Revives the character where it died; starts the track's reset around it, unless the
  // revive flow already has.
  void playnowthehere();
  // Resets the character onto the middle lane for the next run (always called with 0).
  vq::Routine playagain(int vlalue);
  // The animation parameters of a restart.
  void clicontheplayagainseleckey();
  // Freezes and resumes the character.
  void PauseGame();
  void ExitPause();
  // For scene events: the death pose with the run stopped; the restart pose; the hands of
  // the chaser and of the character let go, with the run stopped.
  void gamelost();
  void fixanimation();
  void Chet_Roi();

  std::span<const vq::Operation> operations() const override;

  // The player object's rigid body, fetched when the component starts.
  vq::RigidBody* rb = nullptr;

 private:
  // The two lane changes differ only in these values.
  struct LaneChange {
    float sign;        // +1 toward +x
    float guardX;      // x at which delayleftright refuses the change
    int style;         // stylemuving
    const char* step;  // side-step request
    const char* stepOnBoard;
  };
  static const LaneChange kToRight, kToLeft;
  vq::Routine changelane(LaneChange change);
  // Keeps x within 2.5 of poinstart on the side `side` (-1 or +1) until it is back on it.
  vq::Routine bounceBack(float side);
  void sideBump();
  void hitDeadly();
  void stumble();
  // Stops the run in the death pose (enterthedie's steps without the loss and the buttons).
  void dieInPlace();
  void deathPose();
  // A death holds the character exactly where it died: no velocity, no gravity, nothing
  // pushing it, until a run goes on (after a revive) or a reset lets go.
  void holdStill();
  void keepStill();
  void letGo();
  // The set-up when the component starts, again on the way back to the menu.
  void setUp();
  // The frame update outside a run.
  void menuFrame();
  // The menu pose again, five times 0.02 s apart.
  vq::Routine delayFixposition();
  // The character at (0, 0.8, its z), with the model under it turned to the track.
  void onStartLine();
  void setRootMotion(bool on);
  void setModelAnimatorEnabled(bool on);
  void traceEvent(const char* name);
  // Calls into the chaser and the cameras; each does nothing while that one is missing.
  void stumbleCalls();
  void cameraShake();
  void cameraFlash();
  void followHeight(float height);
  void playPolice();
  RunState& run() const;
  vq::Routine CheckStop();
  vq::Routine jumptoleftorright(std::string stylemuving);
  vq::Routine FixJump();
  vq::Routine delayforjumpdow();

  // The pick-ups (Playermuving_items.cpp): what touching one does, by its tag.
  void takePickup(vq::SceneObject& pickup);
  void takeCoin(vq::SceneObject& coin);
  void jetpackPickup(vq::SceneObject& pickup);
  void longFlightPickup(vq::SceneObject& pickup);
  // Up at `speed` units per second, a step every `step` seconds; true once at flight
  // height. keepOffBoard hides the board at every step.
  vq::RoutineOf<bool> rise(float speed, float step, bool keepOffBoard);
  // A flight takes the character off its board.
  void leaveBoard();
  // Weightless and out of gravity's reach while flying, or back under it.
  void setFree(bool on);
  // Both colliders on again at flight height.
  void enableColliders();
  void showSideChecks(bool on);
  void cameraFlyDown();
  void traceFlight(const char* kind, const char* phase);
  void showSneakers(bool on);
  void showMagnet(bool on);
  IKanimation* handIk() const;
  void playItemSound();

  void setBool(std::string_view parameter, bool value);
  void setCapsule(const CapsuleShape& shape);
  void setGravity(vq::Vec3 g);
  void playSwipe();
  void setX(float x);
  void setY(float y);

  bool heldStill_ = false;
  vq::Vec3 heldAt_{0.0f};
  float massBeforeHold_ = 1;
};
